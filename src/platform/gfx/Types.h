#pragma once

#include <algorithm>
#include <cstdint>

namespace platform {

// Every object the platform hands out (window, drawing context, pen, brush,
// font, icon, menu) is known to the program by a 16-bit handle; 0 is none.
using Handle = uint16_t;

// Colours are 0x00BBGGRR, the form the program stores and passes around.
using Color = uint32_t;

constexpr Color rgb(uint8_t red, uint8_t green, uint8_t blue)
{
    return static_cast<Color>(red) | (static_cast<Color>(green) << 8) | (static_cast<Color>(blue) << 16);
}
constexpr uint8_t red_of(Color color) { return color & 0xFF; }
constexpr uint8_t green_of(Color color) { return (color >> 8) & 0xFF; }
constexpr uint8_t blue_of(Color color) { return (color >> 16) & 0xFF; }

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// A rectangle whose right and bottom edges are outside it, so that
// width() == right - left and an empty rectangle has no pixels.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static constexpr Rect from_size(int x, int y, int width, int height) { return { x, y, x + width, y + height }; }

    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
    constexpr bool is_empty() const { return right <= left || bottom <= top; }
    constexpr bool contains(Point point) const
    {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }
    constexpr Rect translated(int dx, int dy) const { return { left + dx, top + dy, right + dx, bottom + dy }; }
    constexpr Rect scaled(int factor) const { return { left * factor, top * factor, right * factor, bottom * factor }; }
    constexpr Rect inset(int amount) const { return { left + amount, top + amount, right - amount, bottom - amount }; }
    constexpr Rect intersected(const Rect& other) const
    {
        Rect result { std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom) };
        return result.is_empty() ? Rect {} : result;
    }
    // The smallest rectangle that holds both; an empty side is ignored.
    constexpr Rect united(const Rect& other) const
    {
        if (is_empty())
            return other;
        if (other.is_empty())
            return *this;
        return { std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom) };
    }
    bool operator==(const Rect&) const = default;
};

} // namespace platform
