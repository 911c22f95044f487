/*
 * Turns a shape's signed distance at each pixel's centre into a coverage and lays the paint over
 * what the square buffers already hold. Filling works in the drawing's units for shapes and paints
 * and converts to pixels only for the loop's range and the width of the edge. Each fill goes
 * through composite, so the order of calls decides what lies on top. The finished picture is then
 * blended through a painter or packed into 32-bit words.
 */
#include "IconImage.h"

#include <algorithm>
#include <cmath>

namespace platform {

// A size below 1 becomes 1. Both buffers are sized from m_size, which is declared before them and
// so is already clamped when they are built.
IconImage::IconImage(int size)
    : m_size(std::max(1, size))
    , m_colors(static_cast<size_t>(m_size) * m_size, 0)
    , m_alphas(static_cast<size_t>(m_size) * m_size, 0)
{
}

Color IconImage::color_at(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_size || y >= m_size)
        return 0;
    return m_colors[index_of(x, y)];
}

uint8_t IconImage::alpha_at(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_size || y >= m_size)
        return 0;
    return m_alphas[index_of(x, y)];
}

void IconImage::composite(int x, int y, Color color, uint8_t coverage)
{
    if (coverage == 0 || x < 0 || y < 0 || x >= m_size || y >= m_size)
        return;
    size_t index = index_of(x, y);
    // With both sides unpremultiplied, what lies beneath counts by its own
    // coverage times the part the new paint leaves uncovered.
    int over = coverage;
    // Paint of coverage 128 over a pixel of alpha 128 leaves 128 * 127 / 255 = 63 of the old, for
    // a total of 191. The total cannot pass 255, nor be zero, since zero coverage has already
    // returned.
    int under = m_alphas[index] * (255 - over) / 255;
    int total = over + under;
    auto mix = [&](uint8_t top, uint8_t bottom) {
        return static_cast<uint8_t>((top * over + bottom * under + total / 2) / total);
    };
    Color below = m_colors[index];
    m_colors[index] = rgb(mix(red_of(color), red_of(below)), mix(green_of(color), green_of(below)),
        mix(blue_of(color), blue_of(below)));
    m_alphas[index] = static_cast<uint8_t>(total);
}

void IconImage::fill(const IconShape& shape, const IconPaint& paint, double opacity, double blur)
{
    double pixels_per_unit = static_cast<double>(m_size) / SIZE;
    // A blur of 2 units at 64 pixels gives an edge 4 pixels wide; without blur it stays at one
    // pixel.
    double edge = std::max(1.0, blur * pixels_per_unit);
    // A pixel whose centre lies half an edge or more outside gets nothing, so
    // only those near the shape's bounds are measured.
    IconShape::Bounds bounds = shape.bounds(0.5 * edge / pixels_per_unit);
    // Clamping before the cast keeps huge bounds within an int. An empty polygon's reversed bounds
    // leave the loops nothing to visit.
    auto pixel = [&](double units) { return std::clamp(units * pixels_per_unit, -2.0, m_size + 2.0); };
    auto first = [&](double units) { return std::max(0, static_cast<int>(std::floor(pixel(units))) - 1); };
    auto last = [&](double units) { return std::min(m_size - 1, static_cast<int>(std::ceil(pixel(units)))); };
    for (int y = first(bounds.top); y <= last(bounds.bottom); ++y) {
        for (int x = first(bounds.left); x <= last(bounds.right); ++x) {
            double centre_x = (x + 0.5) / pixels_per_unit;
            double centre_y = (y + 0.5) / pixels_per_unit;
            // A centre exactly on the edge is half covered; half an edge further in it is fully
            // covered.
            double inside = std::clamp(0.5 - shape.distance(centre_x, centre_y) * pixels_per_unit / edge, 0.0, 1.0);
            auto coverage = static_cast<uint8_t>(std::lround(inside * opacity * 255.0));
            if (coverage > 0)
                composite(x, y, paint.at(centre_x, centre_y), coverage);
        }
    }
}

void IconImage::draw(Painter& painter, int x, int y) const
{
    for (int row = 0; row < m_size; ++row)
        for (int column = 0; column < m_size; ++column)
            painter.blend_pixel(x + column, y + row, m_colors[index_of(column, row)], m_alphas[index_of(column, row)]);
}

std::vector<uint32_t> to_argb(const IconImage& image)
{
    std::vector<uint32_t> words;
    words.reserve(static_cast<size_t>(image.size()) * image.size());
    for (int y = 0; y < image.size(); ++y) {
        for (int x = 0; x < image.size(); ++x) {
            Color color = image.color_at(x, y);
            // Alpha is widened before the shift because 255 << 24 does not fit a signed int.
            words.push_back(static_cast<uint32_t>(image.alpha_at(x, y)) << 24 | static_cast<uint32_t>(red_of(color)) << 16
                | static_cast<uint32_t>(green_of(color)) << 8 | blue_of(color));
        }
    }
    return words;
}

} // namespace platform
