/*
 * Checks icon shapes in three ways: by the SVG text they write, by the distance they report
 * outside their own bounds, and by the alpha of a finished picture. A shape comes from a factory
 * such as box or circle and is then grown, moved or united before it is measured or written, and
 * the first and third tests compare or probe it from tables of named cases. The application icon
 * stands for the whole path, from layered drawing to SVG and from drawing to pixels.
 */
#include "platform/gfx/BuiltinIcons.h"
#include "platform/gfx/IconShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace platform;

namespace {

std::string svg_of(const IconShape& shape, const std::string& paint = "#000000")
{
    std::string out;
    shape.write_svg(out, paint);
    return out;
}

size_t count_of(const std::string& text, const std::string& part)
{
    size_t count = 0;
    // The search goes on one character after each hit, so overlapping matches count too: "aa"
    // would be found twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The first four numbers are edges, not a size: left 1 and right 30 give the width of 29 that the
// cases below expect. The last is the corner radius.
const IconShape SLATE = IconShape::box(1, 1, 30, 30, 3);

} // namespace

TEST(IconShapeSvg, EachShapeIsWrittenAtItsFinalPlaceAndSize)
{
    struct Case {
        const char* what;
        IconShape shape;
        const char* svg;
    };
    // Growing by -1 moves each side in by 1 and takes 1 off the radius: edges 1 to 30 with radius
    // 3 become 2 to 29 with radius 2, so the width is 27. A radius of 0.5 has nothing left after
    // that, and the rx attribute is dropped. A polygon grown by 1.5 keeps its points and gets an
    // outline of width 3, half of which falls outside them.
    const Case cases[] = {
        { "rounded box", SLATE, "<rect x=\"1\" y=\"1\" width=\"29\" height=\"29\" rx=\"3\" fill=\"#000000\"/>\n" },
        { "box shrunk by a unit keeps its corners' core",
            SLATE.grown(-1), "<rect x=\"2\" y=\"2\" width=\"27\" height=\"27\" rx=\"2\" fill=\"#000000\"/>\n" },
        { "box shrunk past its rounding is square",
            IconShape::box(3, 3, 15, 15, 0.5).grown(-1), "<rect x=\"4\" y=\"4\" width=\"10\" height=\"10\" fill=\"#000000\"/>\n" },
        { "moved box", SLATE.moved(1.5, 1.5), "<rect x=\"2.5\" y=\"2.5\" width=\"29\" height=\"29\" rx=\"3\" fill=\"#000000\"/>\n" },
        { "moved twice adds up", SLATE.moved(1, 0).moved(0.5, 2),
            "<rect x=\"2.5\" y=\"3\" width=\"29\" height=\"29\" rx=\"3\" fill=\"#000000\"/>\n" },
        { "grown circle", IconShape::circle({ 16, 16 }, 14).grown(-1), "<circle cx=\"16\" cy=\"16\" r=\"13\" fill=\"#000000\"/>\n" },
        { "stroke with round ends", IconShape::stroke({ 6, 19 }, { 12, 25 }, 2.4),
            "<line x1=\"6\" y1=\"19\" x2=\"12\" y2=\"25\" fill=\"none\" stroke=\"#000000\" stroke-width=\"2.4\" "
            "stroke-linecap=\"round\"/>\n" },
        { "grown polygon gets a round-joined edge", IconShape::polygon({ { 16, 3 }, { 3, 27 }, { 29, 27 } }).grown(1.5),
            "<polygon points=\"16,3 3,27 29,27\" stroke=\"#000000\" stroke-width=\"3\" stroke-linejoin=\"round\" "
            "fill=\"#000000\"/>\n" },
        { "a union moved moves each part",
            IconShape::unite({ IconShape::box(5, 8, 13, 10), IconShape::box(8, 5, 10, 13) }).moved(1, 1),
            "<rect x=\"6\" y=\"9\" width=\"8\" height=\"2\" fill=\"#000000\"/>\n"
            "<rect x=\"9\" y=\"6\" width=\"2\" height=\"8\" fill=\"#000000\"/>\n" },
    };
    for (const Case& each : cases)
        EXPECT_EQ(svg_of(each.shape), each.svg) << each.what;
}

TEST(IconShapeSvg, TheApplicationIconHasACoatForEachLayerAndItsGradients)
{
    IconDrawing drawing = builtin_icon_drawing(BuiltinIcon::application);
    std::string svg = icon_svg(drawing);
    // With a start position of 0, rfind can match at the very beginning or not at all, which makes
    // it a prefix test.
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("viewBox=\"0 0 32 32\""), std::string::npos);
    // Each layer of the drawing becomes one group, so the expected count follows the drawing if
    // layers are added.
    EXPECT_EQ(count_of(svg, "<g"), drawing.size());
    // The slate's vertical shade and the light on each of the four keys.
    EXPECT_EQ(count_of(svg, "<linearGradient"), 1u);
    EXPECT_EQ(count_of(svg, "<radialGradient"), 4u);
    EXPECT_NE(svg.find("stop-color=\"#e02020\""), std::string::npos) << "the red key's base colour";
    // The slate's shadow, softened, at a third of black.
    EXPECT_NE(svg.find("<g opacity=\"0.35\" filter=\"url(#blur0)\">\n<rect x=\"2.5\" y=\"2.5\""), std::string::npos);
    // Seven is the length of the closing tag with its newline. Nothing may follow it.
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

// The rasteriser measures only inside a shape's bounds, so every point
// outside them must lie at least the margin away from the shape.
TEST(IconShapeBounds, NoPointOutsideLiesCloserThanTheMargin)
{
    struct Case {
        const char* what;
        IconShape shape;
    };
    const Case cases[] = {
        { "circle", IconShape::circle({ 16, 16 }, 14) },
        { "ellipse", IconShape::ellipse({ 15.5, 13 }, 14.5, 12) },
        { "stroke", IconShape::stroke({ 19, 13.5 }, { 15.5, 16.5 }, 3) },
        { "box", IconShape::box(14, 21, 17, 24, 0.8) },
        { "polygon", IconShape::polygon({ { 6, 20 }, { 13, 23 }, { 4, 30 } }) },
        { "arc", IconShape::arc({ 15.5, 10.5 }, 4.5, 190, 400, 3) },
        { "grown and moved", IconShape::polygon({ { 16, 3 }, { 3, 27 }, { 29, 27 } }).grown(1.5).moved(1.5, 1.5) },
        { "union", IconShape::unite({ IconShape::circle({ 4, 4 }, 2), IconShape::box(20, 20, 28, 30).moved(-1, 1) }) },
    };
    for (const Case& each : cases) {
        // The bounds are asked for anew with each margin, since they have to widen with it.
        for (double margin : { 0.5, 1.5 }) {
            IconShape::Bounds bounds = each.shape.bounds(margin);
            // Both ends are included, so t runs from 0 to 1 and the probes reach the corners of
            // the bounds as well as their sides.
            for (int step = 0; step <= 200; ++step) {
                double t = step / 200.0;
                double x = bounds.left + t * (bounds.right - bounds.left);
                double y = bounds.top + t * (bounds.bottom - bounds.top);
                // Four probes, each 0.01 beyond one side of the bounds: x slides along the top and
                // bottom, y along the left and right.
                for (auto [px, py] : { std::pair { x, bounds.top - 0.01 }, { x, bounds.bottom + 0.01 },
                         { bounds.left - 0.01, y }, { bounds.right + 0.01, y } })
                    ASSERT_GE(each.shape.distance(px, py), margin) << each.what << " at " << px << "," << py;
            }
        }
    }
}

// An edge is a pixel wide at any size: across the slate's left side, at
// 256 pixels, at most one pixel is partly covered.
TEST(IconShapeRaster, EdgesStayOnePixelWideAtLargeSizes)
{
    for (int size : { 32, 64, 256 }) {
        const IconImage& image = builtin_icon(BuiltinIcon::application, size);
        int partial = 0;
        // The scan covers the left eighth of the middle row: 4 pixels at size 32, 32 pixels at
        // size 256. The slate's left edge, at 1 of 32 units, falls inside it at each size.
        for (int x = 0; x < size / 8; ++x) {
            uint8_t alpha = image.alpha_at(x, size / 2);
            // The comparison adds 1 for a pixel that is neither clear nor solid.
            partial += alpha > 0 && alpha < 255;
        }
        EXPECT_LE(partial, 1) << size << " pixels";
        // The pixel just after the scanned stretch must be solid. Without this, an empty image
        // would pass with no partial pixels at all.
        EXPECT_EQ(image.alpha_at(size / 8, size / 2), 255) << size << " pixels";
    }
}
