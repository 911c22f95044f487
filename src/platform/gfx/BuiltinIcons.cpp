#include "BuiltinIcons.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

// The icons are drawn from shapes given as distance functions, so that one
// shape gives its own outline (the face is the shape shrunk by a pixel) and
// its own shadow (moved and softened), and every edge comes out anti-aliased.
//
// Sections: shapes, paints, the parts every icon shares, the five icons.

namespace platform {

namespace {

using Shape = IconImage::Distance;
using Paint = IconImage::Paint;

struct Vertex {
    double x;
    double y;
};

// --- Shapes ---------------------------------------------------------------

Shape circle(double centre_x, double centre_y, double radius)
{
    return [=](double x, double y) { return std::hypot(x - centre_x, y - centre_y) - radius; };
}

// An ellipse's distance is only estimated, closely enough for an edge a pixel wide.
Shape ellipse(double centre_x, double centre_y, double radius_x, double radius_y)
{
    return [=](double x, double y) {
        double dx = x - centre_x;
        double dy = y - centre_y;
        double scaled = std::hypot(dx / radius_x, dy / radius_y);
        double gradient = std::hypot(dx / (radius_x * radius_x), dy / (radius_y * radius_y));
        return gradient > 0 ? scaled * (scaled - 1.0) / gradient : -std::min(radius_x, radius_y);
    };
}

// A stroke from a to b with round ends.
Shape stroke(Vertex a, Vertex b, double width)
{
    return [=](double x, double y) {
        double along_x = b.x - a.x;
        double along_y = b.y - a.y;
        double length_squared = along_x * along_x + along_y * along_y;
        double t = length_squared > 0 ? ((x - a.x) * along_x + (y - a.y) * along_y) / length_squared : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        return std::hypot(x - a.x - t * along_x, y - a.y - t * along_y) - width / 2;
    };
}

// A rectangle from (left, top) to (right, bottom) with corners rounded by radius.
Shape box(double left, double top, double right, double bottom, double radius = 0.0)
{
    return [=](double x, double y) {
        double half_width = (right - left) / 2 - radius;
        double half_height = (bottom - top) / 2 - radius;
        double qx = std::abs(x - (left + right) / 2) - half_width;
        double qy = std::abs(y - (top + bottom) / 2) - half_height;
        double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
        return outside + std::min(std::max(qx, qy), 0.0) - radius;
    };
}

Shape polygon(std::vector<Vertex> vertices)
{
    return [vertices = std::move(vertices)](double x, double y) {
        double nearest = 1e9;
        bool inside = false;
        for (size_t i = 0, j = vertices.size() - 1; i < vertices.size(); j = i++) {
            Vertex a = vertices[j];
            Vertex b = vertices[i];
            nearest = std::min(nearest, stroke(a, b, 0.0)(x, y));
            if ((b.y > y) != (a.y > y) && x < (a.x - b.x) * (y - b.y) / (a.y - b.y) + b.x)
                inside = !inside;
        }
        return inside ? -nearest : nearest;
    };
}

// A stroke along a circle, clockwise on the screen from one angle to the
// other, in degrees from the right-hand side, with round ends.
Shape arc(Vertex centre, double radius, double from_degrees, double to_degrees, double width)
{
    constexpr double DEGREES = 180.0 / std::numbers::pi;
    auto point_at = [=](double degrees) {
        return Vertex { centre.x + radius * std::cos(degrees / DEGREES), centre.y + radius * std::sin(degrees / DEGREES) };
    };
    Vertex start = point_at(from_degrees);
    Vertex end = point_at(to_degrees);
    return [=](double x, double y) {
        double degrees = std::atan2(y - centre.y, x - centre.x) * DEGREES;
        while (degrees < from_degrees)
            degrees += 360.0;
        if (degrees <= to_degrees)
            return std::abs(std::hypot(x - centre.x, y - centre.y) - radius) - width / 2;
        return std::min(std::hypot(x - start.x, y - start.y), std::hypot(x - end.x, y - end.y)) - width / 2;
    };
}

Shape unite(std::vector<Shape> shapes)
{
    return [shapes = std::move(shapes)](double x, double y) {
        double nearest = 1e9;
        for (const Shape& shape : shapes)
            nearest = std::min(nearest, shape(x, y));
        return nearest;
    };
}

Shape grow(Shape shape, double amount)
{
    return [shape = std::move(shape), amount](double x, double y) { return shape(x, y) - amount; };
}

Shape moved(Shape shape, double dx, double dy)
{
    return [shape = std::move(shape), dx, dy](double x, double y) { return shape(x - dx, y - dy); };
}

// --- Paints ---------------------------------------------------------------

Color mix(Color from, Color to, double amount)
{
    amount = std::clamp(amount, 0.0, 1.0);
    auto channel = [amount](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>(std::lround(a + (b - a) * amount));
    };
    return rgb(channel(red_of(from), red_of(to)), channel(green_of(from), green_of(to)),
        channel(blue_of(from), blue_of(to)));
}

Paint vertical(Color top_color, double top, Color bottom_color, double bottom)
{
    return [=](double, double y) { return mix(top_color, bottom_color, (y - top) / (bottom - top)); };
}

// Light falling from the upper left: bright at the spot, the base colour
// at the given distance from it.
Paint lit(Color highlight, Color base, Vertex spot, double reach)
{
    return [=](double x, double y) { return mix(highlight, base, std::hypot(x - spot.x, y - spot.y) / reach); };
}

// --- Shared parts ---------------------------------------------------------

constexpr Color OUTLINE = rgb(32, 32, 32);
constexpr Color SHADOW = rgb(0, 0, 0);
constexpr Color GLYPH_BLUE = rgb(16, 64, 200);
constexpr Color GLYPH_BLUE_DARK = rgb(0, 32, 128);

// Every icon is a body with a soft shadow to its lower right, a dark outline
// one pixel wide and a shaded face.
void draw_body(IconImage& image, const Shape& body, const Paint& face, Color outline = OUTLINE)
{
    image.fill(moved(body, 1.5, 1.5), SHADOW, 0.35, 1.5);
    image.fill(body, outline);
    image.fill(grow(body, -1.0), face);
}

// A mark sits on the face with a faint shadow, as if embossed.
void draw_mark(IconImage& image, const Shape& mark, const Paint& paint)
{
    image.fill(moved(mark, 1.0, 1.0), SHADOW, 0.25);
    image.fill(mark, paint);
}

void draw_mark(IconImage& image, const Shape& mark, Color color)
{
    draw_mark(image, mark, [color](double, double) { return color; });
}

// --- The icons ------------------------------------------------------------

IconImage draw_question(int size)
{
    IconImage image(size);
    Shape bubble = unite({ ellipse(15.5, 13.0, 14.5, 12.0), polygon({ { 6, 20 }, { 13, 23 }, { 4, 30 } }) });
    draw_body(image, bubble, lit(rgb(255, 255, 255), rgb(208, 216, 232), { 11, 6 }, 24));
    Shape mark = unite({
        arc({ 15.5, 10.5 }, 4.5, 190, 400, 3.0),
        stroke({ 19.0, 13.5 }, { 15.5, 16.5 }, 3.0),
        box(14.0, 16.0, 17.0, 19.0),
        box(14.0, 21.0, 17.0, 24.0, 0.8),
    });
    draw_mark(image, mark, vertical(GLYPH_BLUE, 5, GLYPH_BLUE_DARK, 24));
    return image;
}

IconImage draw_exclamation(int size)
{
    IconImage image(size);
    Shape triangle = grow(polygon({ { 16.0, 3.0 }, { 3.0, 27.0 }, { 29.0, 27.0 } }), 1.5);
    draw_body(image, triangle, lit(rgb(255, 248, 176), rgb(240, 200, 0), { 13, 8 }, 24), rgb(64, 40, 0));
    Shape mark = unite({
        polygon({ { 14.0, 9.0 }, { 18.0, 9.0 }, { 17.0, 20.0 }, { 15.0, 20.0 } }),
        box(14.0, 22.0, 18.0, 26.0, 1.2),
    });
    draw_mark(image, mark, rgb(0, 0, 0));
    return image;
}

IconImage draw_stop(int size)
{
    IconImage image(size);
    Shape sign = circle(16.0, 16.0, 14.0);
    draw_body(image, sign, lit(rgb(255, 112, 96), rgb(200, 0, 0), { 11, 9 }, 22), rgb(80, 0, 0));
    Shape cross = unite({ stroke({ 11.0, 11.0 }, { 21.0, 21.0 }, 4.0), stroke({ 11.0, 21.0 }, { 21.0, 11.0 }, 4.0) });
    draw_mark(image, cross, rgb(255, 255, 255));
    return image;
}

IconImage draw_information(int size)
{
    IconImage image(size);
    Shape sign = circle(16.0, 16.0, 14.0);
    draw_body(image, sign, lit(rgb(255, 255, 255), rgb(200, 210, 232), { 11, 9 }, 24));
    Shape letter = unite({
        box(14.0, 6.0, 18.0, 10.0, 1.5),
        box(14.0, 12.0, 18.0, 24.0),
        box(12.0, 12.0, 14.0, 14.0),
        box(12.0, 22.0, 20.0, 24.0),
    });
    draw_mark(image, letter, vertical(GLYPH_BLUE, 6, GLYPH_BLUE_DARK, 24));
    return image;
}

// A little slate holding four bright keys, one for each way of working a
// sum. Each key has a darker lip along its lower edge, so it stands up
// from the slate.
IconImage draw_application(int size)
{
    IconImage image(size);
    draw_body(image, box(1.0, 1.0, 30.0, 30.0, 3.0), vertical(rgb(84, 88, 104), 1, rgb(44, 46, 56), 30));
    struct Key {
        double left;
        double top;
        Color light;
        Color base;
        Color lip;
        Shape symbol;
    };
    const Key keys[] = {
        { 3, 3, rgb(255, 150, 130), rgb(224, 32, 32), rgb(128, 0, 0),
            unite({ box(5.0, 8.0, 13.0, 10.0), box(8.0, 5.0, 10.0, 13.0) }) },
        { 16, 3, rgb(130, 190, 255), rgb(16, 96, 232), rgb(0, 40, 136), box(18.0, 8.0, 26.0, 10.0) },
        { 3, 16, rgb(150, 235, 130), rgb(32, 164, 32), rgb(0, 88, 0),
            unite({ stroke({ 6.0, 19.0 }, { 12.0, 25.0 }, 2.4), stroke({ 6.0, 25.0 }, { 12.0, 19.0 }, 2.4) }) },
        { 16, 16, rgb(255, 226, 130), rgb(244, 152, 0), rgb(144, 72, 0),
            unite({ box(18.0, 21.0, 26.0, 23.0), box(21.0, 18.0, 23.0, 20.0, 0.4), box(21.0, 24.0, 23.0, 26.0, 0.4) }) },
    };
    for (const Key& key : keys) {
        double right = key.left + 12;
        double bottom = key.top + 12;
        image.fill(box(key.left, key.top, right, bottom, 2.0), key.lip);
        image.fill(box(key.left, key.top, right, bottom - 1, 2.0), lit(key.light, key.base, { key.left + 3, key.top + 3 }, 12));
        draw_mark(image, key.symbol, rgb(255, 255, 255));
    }
    return image;
}

} // namespace

const IconImage& builtin_icon(BuiltinIcon icon, int size)
{
    using Draw = IconImage (*)(int size);
    static constexpr Draw DRAW[] = { draw_question, draw_exclamation, draw_stop, draw_information, draw_application };
    static std::map<std::pair<BuiltinIcon, int>, IconImage> drawn;
    auto found = drawn.find({ icon, size });
    if (found == drawn.end())
        found = drawn.emplace(std::pair { icon, size }, DRAW[static_cast<size_t>(icon)](size)).first;
    return found->second;
}

} // namespace platform
