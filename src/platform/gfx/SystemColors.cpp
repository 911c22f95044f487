/*
 * Maps each named part of the classic look to a fixed colour through one switch, with no state and
 * no lookup of the desktop's own settings.
 */
#include "SystemColors.h"

namespace platform {

Color system_color(SystemColor which)
{
    switch (which) {
    case SystemColor::window:
    case SystemColor::button_highlight:
    case SystemColor::highlight_text:
    case SystemColor::caption_text:
        return rgb(255, 255, 255);
    case SystemColor::window_text:
    case SystemColor::button_text:
    case SystemColor::menu_text:
    case SystemColor::frame:
        return rgb(0, 0, 0);
    case SystemColor::button_face:
    case SystemColor::menu:
    case SystemColor::inactive_caption_text:
        return rgb(192, 192, 192);
    case SystemColor::button_shadow:
    case SystemColor::gray_text:
    case SystemColor::inactive_caption:
        return rgb(128, 128, 128);
    case SystemColor::button_dark_shadow:
        return rgb(0, 0, 0);
    case SystemColor::highlight:
    case SystemColor::active_caption:
        return rgb(0, 0, 128);
    case SystemColor::desktop:
        return rgb(0, 128, 128);
    }
    // Reached only by a value that is no enumerator. Without a default label, compilers can warn
    // when a new enumerator has no case here.
    return 0;
}

} // namespace platform
