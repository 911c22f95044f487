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

void Surface::set_pixel(int x, int y, Color color)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    m_pixels[static_cast<size_t>(y) * m_width + x] = color & 0x00FFFFFF;
}

void Surface::blend_pixel(int x, int y, Color color, uint8_t coverage)
{
    if (coverage == 0 || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    if (coverage == 255) {
        set_pixel(x, y, color);
        return;
    }
    Color& target = m_pixels[static_cast<size_t>(y) * m_width + x];
    auto mix = [coverage](int over, int under) {
        return static_cast<uint8_t>((over * coverage + under * (255 - coverage) + 127) / 255);
    };
    target = rgb(mix(red_of(color), red_of(target)), mix(green_of(color), green_of(target)),
        mix(blue_of(color), blue_of(target)));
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
    for (int row = area.top; row < area.bottom; ++row)
        for (int column = area.left; column < area.right; ++column)
            m_pixels[static_cast<size_t>(row) * m_width + column] = source.pixel(column - x, row - y);
}

} // namespace platform
