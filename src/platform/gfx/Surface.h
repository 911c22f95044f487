#pragma once

#include "Types.h"

#include <cstdint>
#include <vector>

namespace platform {

// A block of pixels in 0x00BBGGRR, the framebuffer of one top-level window
// or a test's small canvas. Writes outside it are dropped.
class Surface {
public:
    Surface() = default;
    Surface(int width, int height, Color fill = rgb(255, 255, 255));

    int width() const { return m_width; }
    int height() const { return m_height; }
    Rect bounds() const { return { 0, 0, m_width, m_height }; }

    Color pixel(int x, int y) const;
    // Inline, since glyphs and icons are drawn a pixel at a time.
    void set_pixel(int x, int y, Color color)
    {
        if (contains(x, y))
            at(x, y) = color & 0x00FFFFFF;
    }
    // Mixes colour into the pixel by coverage 0..255, for anti-aliased glyphs.
    void blend_pixel(int x, int y, Color color, uint8_t coverage)
    {
        if (coverage == 0 || !contains(x, y))
            return;
        Color& target = at(x, y);
        target = coverage == 255 ? color & 0x00FFFFFF : mix(color, target, coverage);
    }
    void fill(const Rect& rect, Color color);
    void resize(int width, int height, Color fill = rgb(255, 255, 255));
    // Copies source's pixels to (x, y), clipped to this surface.
    void blit(const Surface& source, int x, int y);
    // The area of a surface of the same size, to the same place.
    void copy_area(const Surface& source, const Rect& area);

    const std::vector<Color>& pixels() const { return m_pixels; }

private:
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    Color& at(int x, int y) { return m_pixels[static_cast<size_t>(y) * m_width + x]; }
    // Each channel (over * coverage + under * (255 - coverage) + 127) / 255,
    // red and blue side by side in one word: every sum stays below 65,536,
    // where (v + 1 + (v >> 8)) >> 8 is exactly v / 255.
    static Color mix(Color over, Color under, uint8_t coverage)
    {
        uint32_t rest = 255u - coverage;
        uint32_t red_blue = (over & 0xFF00FF) * coverage + (under & 0xFF00FF) * rest + 0x7F007F;
        uint32_t green = ((over >> 8) & 0xFF) * coverage + ((under >> 8) & 0xFF) * rest + 0x7F;
        red_blue = ((red_blue + 0x10001 + ((red_blue >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
        green = ((green + 1 + (green >> 8)) >> 8) & 0xFF;
        return red_blue | (green << 8);
    }

    int m_width = 0;
    int m_height = 0;
    std::vector<Color> m_pixels;
};

} // namespace platform
