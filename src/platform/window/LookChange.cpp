// The desktop's high contrast, turned on or off while the program runs.

#include "WindowApi.h"
#include "WindowInternals.h"

#include "platform/gfx/SystemColors.h"

namespace platform::internal {

// Every window, its frame and each of its controls, is drawn again: the
// program redraws what it draws itself when its windows are repainted.
void follow_desktop_look()
{
    ColorScheme wanted = state().backend().high_contrast() ? ColorScheme::high_contrast : ColorScheme::classic;
    if (wanted == color_scheme())
        return;
    use_color_scheme(wanted);
    for (Handle top : state().z_order()) {
        find_window(top)->changed = true;
        invalidate(top, nullptr, true);
    }
}

} // namespace platform::internal
