#include "BuiltinIcons.h"

#include <map>

// The icons are drawn from shapes that measure their own distance, so that
// one shape gives its own outline (the face is the shape shrunk by a unit)
// and its own shadow (moved and softened), and every edge comes out
// anti-aliased at any size. The same shapes give the scalable file.
//
// Sections: the parts every icon shares, the five icons.

namespace platform {

namespace {

using Shape = IconShape;
using Paint = IconPaint;

Shape circle(double centre_x, double centre_y, double radius) { return Shape::circle({ centre_x, centre_y }, radius); }
Shape box(double left, double top, double right, double bottom, double radius = 0.0)
{
    return Shape::box(left, top, right, bottom, radius);
}
Shape stroke(Vertex a, Vertex b, double width) { return Shape::stroke(a, b, width); }
Shape unite(std::vector<Shape> parts) { return Shape::unite(std::move(parts)); }

// --- Shared parts ---------------------------------------------------------

constexpr Color OUTLINE = rgb(32, 32, 32);
constexpr Color SHADOW = rgb(0, 0, 0);
constexpr Color GLYPH_BLUE = rgb(16, 64, 200);
constexpr Color GLYPH_BLUE_DARK = rgb(0, 32, 128);

// Every icon is a body with a soft shadow to its lower right, a dark outline
// one unit wide and a shaded face.
void add_body(IconDrawing& drawing, const Shape& body, const Paint& face, Color outline = OUTLINE)
{
    drawing.push_back({ body.moved(1.5, 1.5), SHADOW, 0.35, 1.5 });
    drawing.push_back({ body, outline });
    drawing.push_back({ body.grown(-1.0), face });
}

// A mark sits on the face with a faint shadow, as if embossed.
void add_mark(IconDrawing& drawing, const Shape& mark, const Paint& paint)
{
    drawing.push_back({ mark.moved(1.0, 1.0), SHADOW, 0.25, 1.0 });
    drawing.push_back({ mark, paint });
}

// --- The icons ------------------------------------------------------------

IconDrawing question()
{
    IconDrawing drawing;
    Shape bubble = unite({ Shape::ellipse({ 15.5, 13.0 }, 14.5, 12.0), Shape::polygon({ { 6, 20 }, { 13, 23 }, { 4, 30 } }) });
    add_body(drawing, bubble, Paint::lit(rgb(255, 255, 255), rgb(208, 216, 232), { 11, 6 }, 24));
    Shape mark = unite({
        Shape::arc({ 15.5, 10.5 }, 4.5, 190, 400, 3.0),
        stroke({ 19.0, 13.5 }, { 15.5, 16.5 }, 3.0),
        box(14.0, 16.0, 17.0, 19.0),
        box(14.0, 21.0, 17.0, 24.0, 0.8),
    });
    add_mark(drawing, mark, Paint::vertical(GLYPH_BLUE, 5, GLYPH_BLUE_DARK, 24));
    return drawing;
}

IconDrawing exclamation()
{
    IconDrawing drawing;
    Shape triangle = Shape::polygon({ { 16.0, 3.0 }, { 3.0, 27.0 }, { 29.0, 27.0 } }).grown(1.5);
    add_body(drawing, triangle, Paint::lit(rgb(255, 248, 176), rgb(240, 200, 0), { 13, 8 }, 24), rgb(64, 40, 0));
    Shape mark = unite({
        Shape::polygon({ { 14.0, 9.0 }, { 18.0, 9.0 }, { 17.0, 20.0 }, { 15.0, 20.0 } }),
        box(14.0, 22.0, 18.0, 26.0, 1.2),
    });
    add_mark(drawing, mark, rgb(0, 0, 0));
    return drawing;
}

IconDrawing stop()
{
    IconDrawing drawing;
    add_body(drawing, circle(16.0, 16.0, 14.0), Paint::lit(rgb(255, 112, 96), rgb(200, 0, 0), { 11, 9 }, 22), rgb(80, 0, 0));
    Shape cross = unite({ stroke({ 11.0, 11.0 }, { 21.0, 21.0 }, 4.0), stroke({ 11.0, 21.0 }, { 21.0, 11.0 }, 4.0) });
    add_mark(drawing, cross, rgb(255, 255, 255));
    return drawing;
}

IconDrawing information()
{
    IconDrawing drawing;
    add_body(drawing, circle(16.0, 16.0, 14.0), Paint::lit(rgb(255, 255, 255), rgb(200, 210, 232), { 11, 9 }, 24));
    Shape letter = unite({
        box(14.0, 6.0, 18.0, 10.0, 1.5),
        box(14.0, 12.0, 18.0, 24.0),
        box(12.0, 12.0, 14.0, 14.0),
        box(12.0, 22.0, 20.0, 24.0),
    });
    add_mark(drawing, letter, Paint::vertical(GLYPH_BLUE, 6, GLYPH_BLUE_DARK, 24));
    return drawing;
}

// A little slate holding four bright keys, one for each way of working a
// sum. Each key has a darker lip along its lower edge, so it stands up
// from the slate.
IconDrawing application()
{
    IconDrawing drawing;
    add_body(drawing, box(1.0, 1.0, 30.0, 30.0, 3.0), Paint::vertical(rgb(84, 88, 104), 1, rgb(44, 46, 56), 30));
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
        drawing.push_back({ box(key.left, key.top, right, bottom, 2.0), key.lip });
        drawing.push_back({ box(key.left, key.top, right, bottom - 1, 2.0),
            Paint::lit(key.light, key.base, { key.left + 3, key.top + 3 }, 12) });
        add_mark(drawing, key.symbol, rgb(255, 255, 255));
    }
    return drawing;
}

} // namespace

IconDrawing builtin_icon_drawing(BuiltinIcon icon)
{
    using Draw = IconDrawing (*)();
    static constexpr Draw DRAW[] = { question, exclamation, stop, information, application };
    return DRAW[static_cast<size_t>(icon)]();
}

const IconImage& builtin_icon(BuiltinIcon icon, int size)
{
    static std::map<std::pair<BuiltinIcon, int>, IconImage> drawn;
    auto found = drawn.find({ icon, size });
    if (found == drawn.end())
        found = drawn.emplace(std::pair { icon, size }, render_icon(builtin_icon_drawing(icon), size)).first;
    return found->second;
}

} // namespace platform
