#include "Surface.h"

namespace platform {

Surface::Surface(int width, int height, Color fill)
{
    resize(width, height, fill);
}

void Surface::resize(int width, int height, Color fill)
{
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_pixels.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), fill);
}

Color Surface::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    return m_pixels[static_cast<size_t>(y) * m_width + x];
}

Color Surface::mix(Color over, Color under, uint8_t coverage)
{
    auto channel = [coverage](int top, int bottom) {
        return static_cast<uint8_t>((top * coverage + bottom * (255 - coverage) + 127) / 255);
    };
    return rgb(channel(red_of(over), red_of(under)), channel(green_of(over), green_of(under)),
        channel(blue_of(over), blue_of(under)));
}

void Surface::fill(const Rect& rect, Color color)
{
    Rect area = rect.intersected(bounds());
    for (int y = area.top; y < area.bottom; ++y) {
        Color* row = &m_pixels[static_cast<size_t>(y) * m_width];
        std::fill(row + area.left, row + area.right, color & 0x00FFFFFF);
    }
}

void Surface::blit(const Surface& source, int x, int y)
{
    Rect area = source.bounds().translated(x, y).intersected(bounds());
    for (int row = area.top; row < area.bottom; ++row) {
        const Color* from = &source.m_pixels[static_cast<size_t>(row - y) * source.m_width + (area.left - x)];
        std::copy(from, from + area.width(), &at(area.left, row));
    }
}

} // namespace platform
