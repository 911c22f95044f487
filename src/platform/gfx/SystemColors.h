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
// The classic look, or the high contrast a user asked the desktop for:
// edges and captions in black and white, and disabled text dark enough to
// read. One scheme holds for the whole process, as the desktop's does;
// the platform chooses it when it starts and when the desktop changes it.
enum class ColorScheme : uint8_t {
    classic,
    high_contrast,
};
void use_color_scheme(ColorScheme scheme);
ColorScheme color_scheme();
Color system_color(SystemColor which);
Color system_color(SystemColor which, ColorScheme scheme);

} // namespace platform
