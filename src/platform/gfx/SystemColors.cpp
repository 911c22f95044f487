/*
 * Maps each role in the interface to a colour under the classic or the high contrast scheme. High
 * contrast is a short list of exceptions over the classic table, so a role it does not list
 * follows any change made there. The scheme in force is one static value, read anew at each
 * lookup.
 */
#include "SystemColors.h"

namespace platform {

namespace {

ColorScheme s_scheme = ColorScheme::classic;

Color classic_color(SystemColor which)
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
    // Reached only by a value that is none of the enumerators, as the switch covers them all.
    return 0;
}

} // namespace

void use_color_scheme(ColorScheme scheme)
{
    // Affects later lookups only; pixels already drawn keep their colours until they are painted
    // again.
    s_scheme = scheme;
}

ColorScheme color_scheme()
{
    return s_scheme;
}

Color system_color(SystemColor which)
{
    return system_color(which, s_scheme);
}

// Grey on grey (a shadow, disabled text, an inactive caption) becomes black
// on grey or black on white; the active caption and the selection black
// under white text.
Color system_color(SystemColor which, ColorScheme scheme)
{
    if (scheme == ColorScheme::classic)
        return classic_color(which);
    switch (which) {
    case SystemColor::button_shadow:
    case SystemColor::highlight:
    case SystemColor::active_caption:
    case SystemColor::inactive_caption_text:
        return rgb(0, 0, 0);
    // Stays apart from the black of ordinary text, yet is darker than the classic 128 against a
    // face of 192.
    case SystemColor::gray_text:
        return rgb(64, 64, 64);
    // Changes together with its text: 192 on 128 becomes 0 on 255.
    case SystemColor::inactive_caption:
        return rgb(255, 255, 255);
    default:
        return classic_color(which);
    }
}

} // namespace platform
