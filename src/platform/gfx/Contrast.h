#pragma once

#include "Types.h"

#include <array>
#include <utility>

// How far a text's colour stands out from what it is drawn on, as WCAG
// measures it, and the colours high contrast draws text in.

namespace platform {

// 0 for black to 1 for white, from the sRGB channels.
double relative_luminance(Color color);
// From 1 (the same) to 21 (black on white).
double contrast_ratio(Color first, Color second);

// What high contrast asks of a text: at least this against its ground.
constexpr double LEGIBLE_CONTRAST = 4.5;

// The classic colours a program draws text in that stand below 4.5:1 on
// the light grey of the windows, each with the one high contrast draws it
// in instead: the same hue, dark enough to stand 5:1 there. (Black and
// blue stand 11.5:1 and 4.7:1 as they are.)
constexpr std::array<std::pair<Color, Color>, 5> HIGH_CONTRAST_TEXT_COLORS { {
    { rgb(255, 0, 0), rgb(150, 0, 0) },
    { rgb(0, 128, 0), rgb(0, 85, 0) },
    { rgb(255, 0, 255), rgb(128, 0, 128) },
    { rgb(0, 128, 128), rgb(0, 80, 80) },
    { rgb(128, 128, 0), rgb(75, 75, 0) },
} };

// A text colour that stands at least LEGIBLE_CONTRAST from the ground: the
// colour itself when it does, its entry above when that does, else the
// colour taken toward black (on a light ground) or white (on a dark one)
// until it does.
Color legible_text_color(Color text, Color ground);

} // namespace platform
