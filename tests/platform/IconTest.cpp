/*
 * Checks the finished icon images: their alpha and colours, how they are drawn on a surface, how
 * paint is composited into them, and their form as packed words. The parameterised tests run once
 * for each of the five built-in icons, and the others pick one icon or start from an empty image.
 * The drawing tests fill a surface with grey, draw through a painter, and then compare the surface
 * with the image pixel by pixel, so an untouched pixel is known by its grey.
 */
#include "platform/gfx/BuiltinIcons.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace platform;

namespace {

constexpr Color GREY = rgb(192, 192, 192);
constexpr int SIZE = IconImage::SIZE;

std::string icon_name(const testing::TestParamInfo<BuiltinIcon>& info)
{
    // The enum's value is the index, so the names must stand in the enum's order, and an icon
    // added to the suite needs a name here. The test framework accepts only letters, digits and
    // underscores in these names, and no name twice.
    static const char* const NAMES[] = { "question", "exclamation", "stop", "information", "application" };
    return NAMES[static_cast<size_t>(info.param)];
}

} // namespace

class IconEachBuiltin : public testing::TestWithParam<BuiltinIcon> {};

TEST_P(IconEachBuiltin, CornersShowTheBackgroundAndTheCentreIsSolid)
{
    const IconImage& image = builtin_icon(GetParam());
    for (auto [x, y] : { std::pair { 0, 0 }, { SIZE - 1, 0 }, { 0, SIZE - 1 }, { SIZE - 1, SIZE - 1 } })
        EXPECT_EQ(image.alpha_at(x, y), 0) << "corner " << x << "," << y;
    // These are the four pixels that meet in the middle of a 32-pixel square.
    for (auto [x, y] : { std::pair { 15, 15 }, { 16, 16 }, { 15, 16 }, { 16, 15 } })
        EXPECT_EQ(image.alpha_at(x, y), 255) << "centre " << x << "," << y;
}

TEST_P(IconEachBuiltin, DrawnAcrossASurfaceEdgeStaysInsideItsSquare)
{
    const IconImage& image = builtin_icon(GetParam());
    Surface surface(48, 48, GREY);
    Painter painter(surface);
    // The square hangs over two edges: its top 8 rows lie above the surface, and it runs to column
    // 56 of a surface 48 wide. The part that shows is 24 by 24 pixels.
    const Rect square = Rect::from_size(24, -8, SIZE, SIZE);
    image.draw(painter, square.left, square.top);

    int changed = 0;
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) {
            if (!square.contains({ x, y })) {
                ASSERT_EQ(surface.pixel(x, y), GREY) << x << "," << y;
                continue;
            }
            // Surface positions become image positions by taking off the square's corner: surface
            // (24, 0) is image (0, 8). Partly covered pixels are mixed with the grey and are not
            // compared.
            int alpha = image.alpha_at(x - square.left, y - square.top);
            if (alpha == 0) {
                EXPECT_EQ(surface.pixel(x, y), GREY) << x << "," << y;
            } else if (alpha == 255) {
                EXPECT_EQ(surface.pixel(x, y), image.color_at(x - square.left, y - square.top)) << x << "," << y;
            }
            changed += surface.pixel(x, y) != GREY;
        }
    }
    // An image that was clear throughout would meet the checks above, so some of the visible 576
    // pixels must have changed.
    EXPECT_GT(changed, 100);
}

INSTANTIATE_TEST_SUITE_P(IconBuiltin, IconEachBuiltin,
    testing::Values(BuiltinIcon::question, BuiltinIcon::exclamation, BuiltinIcon::stop, BuiltinIcon::information,
        BuiltinIcon::application),
    icon_name);

TEST(IconDraw, FollowsTheWindowOriginAndClip)
{
    const IconImage& image = builtin_icon(BuiltinIcon::application);
    Surface surface(40, 40, GREY);
    // The origin shifts what is drawn, while the clip is given in surface positions: drawing at
    // (0, 0) lands at (10, 10), and columns and rows 10 to 17 may change.
    Painter painter(surface, { 10, 10 }, Rect::from_size(10, 10, 8, 8));
    image.draw(painter, 0, 0);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (x < 10 || y < 10 || x >= 18 || y >= 18) {
                ASSERT_EQ(surface.pixel(x, y), GREY) << x << "," << y;
            }
    // The slate's dark face is solid a few pixels in from its corner.
    EXPECT_EQ(surface.pixel(12, 17), image.color_at(2, 7));
    // Surface (12, 17) is image (2, 7), in the last row inside the clip. It has to be solid for
    // the colours to be equal, as a partly covered pixel would be mixed with grey.
    EXPECT_EQ(image.alpha_at(2, 7), 255);
}

TEST(IconImage, PaintOnAClearPixelKeepsItsOwnColour)
{
    IconImage image;
    image.composite(3, 4, rgb(255, 255, 255), 128);
    EXPECT_EQ(image.color_at(3, 4), rgb(255, 255, 255));
    EXPECT_EQ(image.alpha_at(3, 4), 128);

    // Black at half over half-covered white: three quarters covered, a third of it white.
    image.composite(3, 4, rgb(0, 0, 0), 128);
    // The old cover counts where the new paint lets it through: 128 + 128 * 127 / 255 gives 191,
    // rounded down.
    EXPECT_EQ(image.alpha_at(3, 4), 191);
    // White's share is 63.75 of 191.75, so red is about 85. The colour is kept undimmed by alpha,
    // or it would be lower.
    EXPECT_NEAR(red_of(image.color_at(3, 4)), 85, 1);
}

TEST(IconArgb, StopIsRedAroundAWhiteCrossAndClearAtItsCorners)
{
    std::vector<uint32_t> words = to_argb(builtin_icon(BuiltinIcon::stop));
    ASSERT_EQ(words.size(), static_cast<size_t>(SIZE * SIZE));
    // The words run row by row, each with alpha in its top byte, then red, green and blue.
    auto word_at = [&](int x, int y) { return words[static_cast<size_t>(y * SIZE + x)]; };

    EXPECT_EQ(word_at(0, 0) >> 24, 0u);
    uint32_t above_cross = word_at(16, 6);
    EXPECT_EQ(above_cross >> 24, 0xFFu);
    uint32_t red = (above_cross >> 16) & 0xFF;
    uint32_t green = (above_cross >> 8) & 0xFF;
    uint32_t blue = above_cross & 0xFF;
    EXPECT_GT(red, 150u);
    // The limits are relative, so that shading may vary: a red of 200 allows green and blue up to
    // 99.
    EXPECT_LT(green, red / 2);
    EXPECT_LT(blue, red / 2);
    EXPECT_EQ(word_at(16, 16), 0xFFFFFFFFu);
}
