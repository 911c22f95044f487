#include "platform/backend/DisplayScale.h"

#include <gtest/gtest.h>

using namespace platform;

// 2 from 144 dpi, 3 from 240 dpi; a whole number in GDK_SCALE wins, anything
// else there counts as unset.
TEST(DisplayScale, FollowsTheDensityUnlessGdkScaleSaysOtherwise)
{
    struct Case {
        std::optional<double> dpi;
        const char* gdk_scale;
        int scale;
    };
    const Case cases[] = {
        { std::nullopt, nullptr, 1 },
        { 96, nullptr, 1 },
        { 143.9, nullptr, 1 },
        { 144, nullptr, 2 },
        { 192, nullptr, 2 },
        { 239, nullptr, 2 },
        { 240, nullptr, 3 },
        { 384, nullptr, 3 },
        { 192, "1", 1 },
        { 96, "2", 2 },
        { std::nullopt, "3", 3 },
        { 192, "", 2 },
        { 192, "1.5", 2 },
        { 96, "0", 1 },
        { 96, "-2", 1 },
        { 96, "two", 1 },
    };
    for (const Case& test : cases)
        EXPECT_EQ(display_scale(test.dpi, test.gdk_scale), test.scale)
            << "dpi " << test.dpi.value_or(0) << ", GDK_SCALE " << (test.gdk_scale ? test.gdk_scale : "unset");
}

// Every device pixel of one of the platform's pixels maps back to it, on
// either side of the display's corner.
TEST(DisplayScale, DesktopPointsMapBackToThePlatformsPixels)
{
    DesktopPlacement placement { { 1920, -100 }, 2 };
    EXPECT_EQ(placement.to_desktop(Point { 10, 20 }), (Point { 1940, -60 }));
    EXPECT_EQ(placement.to_desktop(Rect::from_size(10, 20, 367, 270)), Rect::from_size(1940, -60, 734, 540));
    for (Point device : { Point { 1940, -60 }, Point { 1941, -59 } })
        EXPECT_EQ(placement.from_desktop(device), (Point { 10, 20 }));
    EXPECT_EQ(placement.from_desktop({ 1919, -101 }), (Point { -1, -1 }));
    EXPECT_EQ(placement.from_desktop({ 1918, -102 }), (Point { -1, -1 }));
    EXPECT_EQ(placement.from_desktop({ 1917, -103 }), (Point { -2, -2 }));
}

// The desktop's text scaling factor counts only where the X server gives
// no density, which a scaling desktop has already scaled; the scale moves
// in whole steps.
TEST(DisplayScale, TextScalingCountsInWholeStepsWhereNoDensityIsGiven)
{
    struct Case {
        std::optional<double> xft_dpi;
        std::optional<double> text_scaling;
        int scale;
    };
    const Case cases[] = {
        { std::nullopt, std::nullopt, 1 },
        { std::nullopt, 1.25, 1 },
        { std::nullopt, 1.5, 2 },
        { std::nullopt, 2.0, 2 },
        { std::nullopt, 2.5, 3 },
        { 144, 1.5, 2 }, // not 3: Xft.dpi already holds the factor
        { 96, 2.0, 1 },
    };
    for (const Case& test : cases)
        EXPECT_EQ(display_scale(text_dpi(test.xft_dpi, test.text_scaling), nullptr), test.scale)
            << "Xft.dpi " << test.xft_dpi.value_or(0) << ", factor " << test.text_scaling.value_or(0);
}
