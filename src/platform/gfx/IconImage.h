#pragma once

#include "IconShape.h"
#include "Painter.h"
#include "Types.h"

#include <cstdint>
#include <vector>

namespace platform {

// A square picture whose pixels each carry a colour and a coverage, so that
// whatever lies beneath an icon shows through around its shape and softly at
// its anti-aliased edges. Colours are kept unpremultiplied. Shapes are given
// on a grid of SIZE x SIZE units, whatever the image's size in pixels, so one
// drawing gives the icon at 32 pixels and at any other size alike.
class IconImage {
public:
    static constexpr int SIZE = 32;

    explicit IconImage(int size = SIZE);

    int size() const { return m_size; }
    Color color_at(int x, int y) const;
    uint8_t alpha_at(int x, int y) const;

    // Lays colour over the pixel as paint laid over what is already there.
    void composite(int x, int y, Color color, uint8_t coverage);
    // Paints a shape over the image. Each pixel is covered by how much of it
    // lies inside the shape, judged from the distance at its centre, over an
    // edge one pixel wide; blur (in units) widens the edge, for shadows. A
    // larger image thus has crisper edges, not blurred ones.
    void fill(const IconShape& shape, const IconPaint& paint, double opacity = 1.0, double blur = 0.0);

    // Blends the image with its top-left corner at (x, y), clipped as the painter clips.
    void draw(Painter& painter, int x, int y) const;

private:
    size_t index_of(int x, int y) const { return static_cast<size_t>(y) * m_size + static_cast<size_t>(x); }

    int m_size;
    std::vector<Color> m_colors;
    std::vector<uint8_t> m_alphas;
};

// The image as 0xAARRGGBB words, row by row, the form a desktop window icon takes.
std::vector<uint32_t> to_argb(const IconImage& image);

} // namespace platform
