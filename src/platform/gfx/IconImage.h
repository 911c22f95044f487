#pragma once

#include "Painter.h"
#include "Types.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

// A 32 x 32 picture whose pixels each carry a colour and a coverage, so that
// whatever lies beneath an icon shows through around its shape and softly at
// its anti-aliased edges. Colours are kept unpremultiplied.
class IconImage {
public:
    static constexpr int SIZE = 32;

    // Tells how far a point lies from a shape's edge: negative inside, in pixels.
    using Distance = std::function<double(double x, double y)>;
    // Gives the colour of a shape at a point, for gradients.
    using Paint = std::function<Color(double x, double y)>;

    IconImage();

    Color color_at(int x, int y) const;
    uint8_t alpha_at(int x, int y) const;

    // Lays colour over the pixel as paint laid over what is already there.
    void composite(int x, int y, Color color, uint8_t coverage);
    // Paints a shape over the image. Each pixel is covered by how much of it
    // lies inside the shape, judged from the distance at its centre; softness
    // widens that edge, for shadows.
    void fill(const Distance& shape, const Paint& paint, double opacity = 1.0, double softness = 1.0);
    void fill(const Distance& shape, Color color, double opacity = 1.0, double softness = 1.0);

    // Blends the image with its top-left corner at (x, y), clipped as the painter clips.
    void draw(Painter& painter, int x, int y) const;

private:
    static size_t index_of(int x, int y) { return static_cast<size_t>(y) * SIZE + static_cast<size_t>(x); }

    std::array<Color, SIZE * SIZE> m_colors {};
    std::array<uint8_t, SIZE * SIZE> m_alphas {};
};

// The image as 0xAARRGGBB words, row by row, the form a desktop window icon takes.
std::vector<uint32_t> to_argb(const IconImage& image);

} // namespace platform
