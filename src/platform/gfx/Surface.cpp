/*
 * Keeps a window's pixels as one row-major array and copies or fills rectangles in it. Each bulk
 * operation first clips its rectangle to the surface, then works row by row through at(), which
 * checks nothing itself. An empty intersection has top equal to bottom, so the loops do not run.
 */
#include "Surface.h"

#include <cwchar>

namespace platform {

Surface::Surface(int width, int height, Color fill)
{
    resize(width, height, fill);
}

void Surface::resize(int width, int height, Color fill)
{
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    // Both factors are widened before the multiplication, so a large surface cannot overflow int.
    // Earlier pixels are all overwritten, not kept.
    m_pixels.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), fill);
}

Color Surface::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    return m_pixels[static_cast<size_t>(y) * m_width + x];
}

void Surface::fill(const Rect& rect, Color color)
{
    Rect area = rect.intersected(bounds());
    // The C library's fill of wide characters is the vectorised fill of
    // 32-bit words this needs; a plain loop is a store a pixel.
    static_assert(sizeof(wchar_t) == sizeof(Color));
    auto word = static_cast<wchar_t>(color & 0x00FFFFFF);
    for (int y = area.top; y < area.bottom; ++y)
        std::wmemset(reinterpret_cast<wchar_t*>(&at(area.left, y)), word, static_cast<size_t>(area.width()));
}

void Surface::blit(const Surface& source, int x, int y)
{
    Rect area = source.bounds().translated(x, y).intersected(bounds());
    for (int row = area.top; row < area.bottom; ++row) {
        // Maps the clipped corner back into the source: with x = -3, area.left is 0 and copying
        // starts at source column 3.
        const Color* from = &source.m_pixels[static_cast<size_t>(row - y) * source.m_width + (area.left - x)];
        std::copy(from, from + area.width(), &at(area.left, row));
    }
}

void Surface::copy_area(const Surface& source, const Rect& area)
{
    Rect part = area.intersected(bounds()).intersected(source.bounds());
    for (int row = part.top; row < part.bottom; ++row) {
        const Color* from = &source.m_pixels[static_cast<size_t>(row) * source.m_width + part.left];
        std::copy(from, from + part.width(), &at(part.left, row));
    }
}

} // namespace platform
