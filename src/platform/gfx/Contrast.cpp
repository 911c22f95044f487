/*
 * Measures contrast by turning sRGB channels into linear light, and uses that measure to pick a
 * readable text colour. The choice tries the cheapest change first: the colour itself, its table
 * entry, then a stepwise blend, each checked against the same threshold.
 */
#include "Contrast.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

double linear(uint8_t channel)
{
    double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

uint8_t toward(uint8_t channel, uint8_t end, double share)
{
    // The subtraction is done in int, so moving down works too: 200 toward 0 at 0.05 gives 190.
    return static_cast<uint8_t>(std::lround(channel + (end - channel) * share));
}

} // namespace

double relative_luminance(Color color)
{
    return 0.2126 * linear(red_of(color)) + 0.7152 * linear(green_of(color)) + 0.0722 * linear(blue_of(color));
}

double contrast_ratio(Color first, Color second)
{
    double a = relative_luminance(first);
    double b = relative_luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Color legible_text_color(Color text, Color ground)
{
    if (contrast_ratio(text, ground) >= LEGIBLE_CONTRAST)
        return text;
    for (const auto& [classic, legible] : HIGH_CONTRAST_TEXT_COLORS)
        if (classic == text && contrast_ratio(legible, ground) >= LEGIBLE_CONTRAST)
            return legible;
    // Near luminance 0.18 black and white contrast equally, about 4.6:1, so the chosen end always
    // passes 4.5 and step 20, which lands on it exactly, succeeds at the latest.
    uint8_t end = relative_luminance(ground) > 0.18 ? 0 : 255;
    for (int step = 1; step <= 20; ++step) {
        double share = step / 20.0;
        Color moved = rgb(toward(red_of(text), end, share), toward(green_of(text), end, share),
            toward(blue_of(text), end, share));
        if (contrast_ratio(moved, ground) >= LEGIBLE_CONTRAST)
            return moved;
    }
    return end ? rgb(255, 255, 255) : rgb(0, 0, 0);
}

} // namespace platform
