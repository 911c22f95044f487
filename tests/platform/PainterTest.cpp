/*
 * The tests compare the painter's fast paths with slow, plain models of the same result, pixel by
 * pixel. For clipping, a drawing is made once freely and once with child rectangles excluded, and
 * a point-by-point rule says which pixels of the first must appear in the second. Lines are
 * compared with squares stamped along their points, and blends with the rounded arithmetic mean.
 * All of them draw on small surfaces, so every pixel can be checked.
 */
#include "platform/gfx/Painter.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr Color PAPER = rgb(255, 255, 255);
constexpr Color INK = rgb(200, 30, 60);
constexpr int SIZE = 24;
// An origin away from zero, and different in x and y, exposes any mix-up of window and surface
// coordinates or of the two axes.
const Point ORIGIN { 2, 3 };

// A window's clip and the children cut out of it, in the window's coordinates.
struct Layout {
    // The name becomes part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    Rect clip;
    std::vector<Rect> children;
};

// The first clip, moved by ORIGIN, is exactly the 24 by 24 surface; the others leave a margin
// where nothing may be drawn. The children cover the hard cases for splitting: overlaps, a shared
// edge, one inside another, and some that stick out of the clip.
const Layout LAYOUTS[] = {
    { "no_children", { -2, -3, 22, 21 }, {} },
    { "one_child", { 0, 0, 20, 18 }, { { 5, 4, 11, 9 } } },
    { "overlapping", { 0, 0, 20, 18 }, { { 3, 3, 10, 10 }, { 7, 6, 15, 14 } } },
    { "side_by_side", { 0, 0, 20, 18 }, { { 2, 2, 6, 16 }, { 6, 2, 9, 16 }, { 12, 0, 14, 18 } } },
    { "nested_and_past_the_clip", { 1, 1, 19, 17 }, { { -4, 5, 8, 7 }, { 4, 4, 12, 12 }, { 6, 6, 8, 8 }, { 15, -2, 25, 30 } } },
};

// GoogleTest finds this by its name and argument type, and prints the layout's name instead of its
// raw bytes when a test fails.
void PrintTo(const Layout& layout, std::ostream* out)
{
    *out << layout.name;
}

bool shows(const Layout& layout, int surface_x, int surface_y)
{
    // Clip and children are in window coordinates, so the surface pixel is moved back first: (7,
    // 7) becomes (5, 4), the corner of the child in "one_child", and is hidden.
    Point local { surface_x - ORIGIN.x, surface_y - ORIGIN.y };
    if (!layout.clip.contains(local))
        return false;
    for (const Rect& child : layout.children)
        if (child.contains(local))
            return false;
    return true;
}

using Drawing = std::function<void(Painter&)>;

// The same drawing with the children cut out must equal the drawing without
// them, kept only where the layout shows it.
void expect_cut_out(const Layout& layout, const Drawing& draw, const std::string& what)
{
    Surface whole(SIZE, SIZE, PAPER);
    Painter plain(whole, ORIGIN, whole.bounds());
    draw(plain);
    Surface cut(SIZE, SIZE, PAPER);
    // The clip is handed over in surface coordinates and so is moved by the origin, while exclude
    // takes the children in the window's own. Both must be set before drawing.
    Painter painter(cut, ORIGIN, layout.clip.translated(ORIGIN.x, ORIGIN.y));
    for (const Rect& child : layout.children)
        painter.exclude(child);
    draw(painter);
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x)
            ASSERT_EQ(cut.pixel(x, y), shows(layout, x, y) ? whole.pixel(x, y) : PAPER)
                << what << " in " << layout.name << " at " << x << "," << y;
}

} // namespace

class PainterEachLayout : public testing::TestWithParam<Layout> {};

TEST_P(PainterEachLayout, FillsLinesAndPixelsLeaveTheChildrenAndTheOutsideAlone)
{
    const Layout& layout = GetParam();
    // clang-format off
    expect_cut_out(layout, [](Painter& p) { p.fill_rect({ -5, -5, 30, 30 }, INK); }, "a fill past every edge");
    expect_cut_out(layout, [](Painter& p) { p.fill_rect({ 4, 5, 13, 11 }, INK); }, "a fill inside");
    expect_cut_out(layout, [](Painter& p) { p.draw_frame({ 1, 1, 18, 16 }, INK); }, "a frame");
    // The ends lie outside the clip on both sides, and the widths change between 1, 2 and 3, so
    // thick lines also straddle the edges of children.
    expect_cut_out(layout, [](Painter& p) {
        for (int row = 0; row < 18; row += 2)
            p.draw_line({ -1, row }, { 21, row }, INK, 1 + row % 3);
    }, "level lines");
    expect_cut_out(layout, [](Painter& p) {
        for (int column = 1; column < 20; column += 3)
            p.draw_line({ column, 19 }, { column, -2 }, INK, 1 + column % 3);
    }, "upright lines");
    expect_cut_out(layout, [](Painter& p) {
        p.draw_line({ 0, 0 }, { 19, 17 }, INK);
        p.draw_line({ 19, 1 }, { 2, 16 }, INK, 3);
    }, "slanting lines");
    // The loops reach every pixel of the surface once. The mask turns negative sums into valid
    // coverage too: (-2, -3) gives -107, which becomes 149. Since coverage changes from pixel to
    // pixel, a shifted or doubled blend shows.
    expect_cut_out(layout, [](Painter& p) {
        for (int y = -3; y < 21; ++y)
            for (int x = -2; x < 22; ++x)
                p.blend_pixel(x, y, INK, static_cast<uint8_t>((x * 37 + y * 11) & 0xFF));
    }, "blended pixels");
    // A child in the way must not shift the pattern: the dots beyond it have to fall where they
    // would without it.
    expect_cut_out(layout, [](Painter& p) { p.draw_dotted_frame({ 0, 0, 20, 18 }, INK); }, "a dotted frame");
    // clang-format on
}

INSTANTIATE_TEST_SUITE_P(Layouts, PainterEachLayout, testing::ValuesIn(LAYOUTS),
    [](const testing::TestParamInfo<Layout>& param) { return std::string(param.param.name); });

// A level or upright line, drawn at once, holds exactly the squares of the
// pen stamped on each of its points, from the start up to the end left out.
TEST(PainterLine, LevelAndUprightLinesAreTheSquaresOfTheirPoints)
{
    struct Case {
        Point from;
        Point to;
        int width;
    };
    // The cases run in both directions, with odd and even widths, down to a single point; the last
    // has equal ends and must draw nothing.
    const Case cases[] = { { { 3, 5 }, { 15, 5 }, 1 }, { { 15, 5 }, { 3, 5 }, 1 }, { { 6, 2 }, { 6, 20 }, 2 },
        { { 6, 20 }, { 6, 2 }, 3 }, { { 8, 8 }, { 9, 8 }, 4 }, { { 8, 8 }, { 8, 7 }, 5 }, { { 4, 4 }, { 4, 4 }, 3 } };
    for (const Case& c : cases) {
        Surface drawn(SIZE, SIZE, PAPER);
        Painter(drawn).draw_line(c.from, c.to, INK, c.width);
        Surface stamped(SIZE, SIZE, PAPER);
        int step_x = c.to.x > c.from.x ? 1 : (c.to.x < c.from.x ? -1 : 0);
        int step_y = c.to.y > c.from.y ? 1 : (c.to.y < c.from.y ? -1 : 0);
        // An even width can't be centred, so the extra pixel goes right and down: width 4 covers
        // one pixel before the point and two after it.
        int before = (c.width - 1) / 2;
        // The end point is left out, so a line from x 3 to 15 stamps 3 to 14, and the reverse
        // stamps 15 down to 4. The walk reaches its end only because the cases are level or
        // upright.
        for (Point point = c.from; point != c.to; point = { point.x + step_x, point.y + step_y })
            stamped.fill(Rect::from_size(point.x - before, point.y - before, c.width, c.width), INK);
        EXPECT_EQ(drawn.pixels(), stamped.pixels()) << "from " << c.from.x << "," << c.from.y << " to " << c.to.x
                                                    << "," << c.to.y << " width " << c.width;
    }
}

// A blend rounds each channel to the nearest step, the same for every
// channel whatever the others hold.
TEST(SurfaceBlend, EveryChannelIsTheRoundedMixOfInkAndPaper)
{
    Surface surface(1, 1);
    for (int coverage = 1; coverage < 256; ++coverage) {
        // Steps of 3 and, below, of 5 both divide 255, so the two extremes are included while the
        // number of mixes stays small.
        for (int ink = 0; ink < 256; ink += 3) {
            for (int paper = 0; paper < 256; paper += 5) {
                // Adding 127 before dividing rounds to the nearest value: ink 3 on paper 0 at
                // coverage 128 gives 384 / 255, about 1.5, which becomes 2 where plain division
                // would give 1.
                auto expected = static_cast<uint8_t>((ink * coverage + paper * (255 - coverage) + 127) / 255);
                auto over = static_cast<uint8_t>(ink);
                auto under = static_cast<uint8_t>(paper);
                // The middle channel holds the complement of its neighbours, so a carry or borrow
                // leaking from one channel into the next changes the result.
                surface.set_pixel(0, 0, rgb(under, static_cast<uint8_t>(255 - under), under));
                surface.blend_pixel(0, 0, rgb(over, static_cast<uint8_t>(255 - over), over), static_cast<uint8_t>(coverage));
                Color mixed = surface.pixel(0, 0);
                auto inverse = static_cast<uint8_t>(((255 - ink) * coverage + (255 - paper) * (255 - coverage) + 127) / 255);
                ASSERT_EQ(mixed, rgb(expected, inverse, expected))
                    << "ink " << ink << " on " << paper << " at " << coverage;
            }
        }
    }
}
