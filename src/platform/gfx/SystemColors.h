#pragma once

#include "Types.h"

#include <cstdint>

// The colours of the classic look, by what they paint.

namespace platform {

enum class SystemColor : uint8_t {
    window,
    window_text,
    button_face,
    button_shadow,
    button_highlight,
    button_dark_shadow,
    button_text,
    gray_text,
    highlight,
    highlight_text,
    active_caption,
    inactive_caption,
    caption_text,
    inactive_caption_text,
    menu,
    menu_text,
    desktop,
    frame,
};
Color system_color(SystemColor which);

} // namespace platform
