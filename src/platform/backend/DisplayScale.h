#pragma once

#include "platform/gfx/Types.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

namespace platform {

// The density a desktop's text is drawn at when nothing says otherwise.
constexpr double STANDARD_DPI = 96;

// The density text is meant for: the X server's Xft.dpi, which a desktop
// that scales its text has already scaled; without it, the standard density
// times the desktop's text scaling factor.
inline std::optional<double> text_dpi(std::optional<double> xft_dpi, std::optional<double> text_scaling)
{
    if (xft_dpi || !text_scaling)
        return xft_dpi;
    return STANDARD_DPI * *text_scaling;
}

// How many device pixels a desktop gives each of the platform's pixels, each
// way: 2 from 144 dpi, 3 from 240 dpi, as the desktop's text density says; a
// whole number in GDK_SCALE, which desktop users set for this, overrides it.
inline int display_scale(std::optional<double> dpi, const char* gdk_scale)
{
    constexpr int LARGEST = 8;
    if (gdk_scale && *gdk_scale) {
        char* end = nullptr;
        long wanted = std::strtol(gdk_scale, &end, 10);
        if (*end == '\0' && wanted >= 1)
            return static_cast<int>(std::min<long>(wanted, LARGEST));
    }
    if (!dpi)
        return 1;
    if (*dpi >= 240)
        return 3;
    if (*dpi >= 144)
        return 2;
    return 1;
}

// Where the platform's screen lies on a desktop: the primary display's
// top-left corner is the platform's (0, 0), and each of its pixels is scale
// x scale device pixels there.
struct DesktopPlacement {
    Point origin;
    int scale = 1;

    Point to_desktop(Point point) const { return { origin.x + point.x * scale, origin.y + point.y * scale }; }
    Rect to_desktop(const Rect& rect) const
    {
        Point top_left = to_desktop(Point { rect.left, rect.top });
        return Rect::from_size(top_left.x, top_left.y, rect.width() * scale, rect.height() * scale);
    }
    // Rounds toward minus infinity, so that every device pixel of one of the
    // platform's pixels maps back to it, left of and above the display too.
    Point from_desktop(Point point) const { return { back(point.x, origin.x), back(point.y, origin.y) }; }

private:
    int back(int value, int from) const
    {
        int offset = value - from;
        return offset >= 0 ? offset / scale : -((scale - 1 - offset) / scale);
    }
};

} // namespace platform
