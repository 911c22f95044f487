// The desktop's screen changed under the windows (a tablet turned, a page
// resized or zoomed, a density chosen): each window is drawn again at the
// desktop's new scale and put back on the new screen.

#include "WindowApi.h"
#include "WindowInternals.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform::internal {

// Where a window goes along one side of the new screen. It keeps its share
// of the room beside it, so that a centred window stays centred and one at
// an edge stays at that edge; one that did not fit the old screen is
// centred; one larger than the new screen starts at its top or left edge,
// where its caption can be reached.
static int place_along(int position, int size, int old_screen, int new_screen)
{
    int new_room = new_screen - size;
    if (new_room <= 0)
        return 0;
    int old_room = old_screen - size;
    if (old_room <= 0)
        return new_room / 2;
    int64_t share = std::clamp(position, 0, old_room);
    return static_cast<int>((2 * share * new_room + old_room) / (2 * static_cast<int64_t>(old_room)));
}

void fit_windows_to_screen()
{
    Platform& platform = state();
    Backend& backend = platform.backend();
    Rect old_screen = platform.screen();
    Rect screen { 0, 0, backend.screen_width(), backend.screen_height() };
    int scale = std::max(backend.scale(), 1);
    bool rescaled = scale != platform.scale();
    if (!rescaled && screen == old_screen)
        return;
    platform.set_scale(scale);
    platform.set_screen(screen);
    // Moving a window tells its procedure, which may change the windows.
    std::vector<Handle> tops = platform.z_order();
    for (Handle top : tops) {
        Window* window = find_window(top);
        if (!window)
            continue;
        if (rescaled) {
            // The framebuffer is made anew at the new size: all of it is
            // drawn again, frame and children included.
            window->changed = true;
            invalidate(top, nullptr, true);
        }
        Rect place = window->rect;
        int left = place_along(place.left, place.width(), old_screen.width(), screen.width());
        int top_edge = place_along(place.top, place.height(), old_screen.height(), screen.height());
        move_window(top, Rect::from_size(left, top_edge, place.width(), place.height()));
        if (Window* moved = find_window(top); moved && rescaled)
            sync_desktop(*moved);
    }
}

} // namespace platform::internal
