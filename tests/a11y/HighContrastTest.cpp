/*
 * Checks legible colours in two ways: the contrast functions by themselves, then the pixels of the
 * running program's main window. The window tests queue steps that set a state, let the program
 * paint, and read the picture in a later step. High contrast is either there from the start or
 * switched while the program runs.
 */
#include "drill/Card.h"
#include "drill/DrillState.h"
#include "drill/Generator.h"
#include "platform/gfx/Contrast.h"
#include "platform/gfx/SystemColors.h"
#include "support/ProgramFixture.h"

#include <map>
#include <string>

using namespace platform;

// High contrast as a user who asked the desktop for it sees the program.

namespace {

// The ground that the problem's colours are measured against.
constexpr Color GREY = rgb(192, 192, 192);

struct ProblemColour {
    const char* name;
    // The colour before any change for legibility, as it is put into L_NEWRGB.
    Color classic;
};
// The seven colours the card's problem is drawn in, as the drill picks them.
constexpr ProblemColour PROBLEM_COLOURS[] = {
    { "black", rgb(0, 0, 0) },
    { "red", rgb(255, 0, 0) },
    { "green", rgb(0, 128, 0) },
    { "blue", rgb(0, 0, 255) },
    { "magenta", rgb(255, 0, 255) },
    { "teal", rgb(0, 128, 128) },
    { "olive", rgb(128, 128, 0) },
};

class HighContrastTest : public ProgramTest {
protected:
    void start_with_high_contrast()
    {
        // Set before the platform starts, so that the program meets high contrast from its first
        // window and not as a later change.
        m_high_contrast_desktop = true;
        start_platform(1024, 768);
    }
    static Handle main_window() { return UI_WINDOWHANDLE(1); }
    // How many pixels of the card's area have each colour.
    static std::map<Color, int> card_inks()
    {
        // A colour that is not on the card reads as 0 through the map's operator[], so callers
        // need not look for it first.
        std::map<Color, int> inks;
        Handle context = UI_WINDOWDC(1);
        for (int y = 2; y <= 150; ++y)
            for (int x = 2; x <= 255; ++x)
                ++inks[get_pixel(context, x, y)];
        return inks;
    }
};

} // namespace

TEST(Contrast, EveryProblemColourStandsFourAndAHalfToOneOnTheGrey)
{
    for (const ProblemColour& colour : PROBLEM_COLOURS) {
        Color shown = legible_text_color(colour.classic, GREY);
        EXPECT_GE(contrast_ratio(shown, GREY), LEGIBLE_CONTRAST) << colour.name;
        // Black, at about 11.5 to 1, and blue, at about 4.7 to 1, are legible already and must
        // come back unchanged; the other five fall short and are replaced.
        if (contrast_ratio(colour.classic, GREY) >= LEGIBLE_CONTRAST) {
            EXPECT_EQ(shown, colour.classic) << colour.name << " stands out as it is";
        }
    }
    // An entry earns its place only if its classic colour falls short; its replacement must reach
    // 5.0, a little more than the limit asks.
    for (const auto& [classic, legible] : HIGH_CONTRAST_TEXT_COLORS) {
        EXPECT_LT(contrast_ratio(classic, GREY), LEGIBLE_CONTRAST);
        EXPECT_GE(contrast_ratio(legible, GREY), 5.0);
    }
    // The measure itself, against WCAG's own figures.
    EXPECT_NEAR(contrast_ratio(rgb(0, 0, 0), rgb(255, 255, 255)), 21.0, 1e-9);
    // Two figures well under the limit pin the measure on the grey itself, where black on white
    // tests only its far end.
    EXPECT_NEAR(contrast_ratio(rgb(255, 0, 255), GREY), 1.72, 0.01);
    EXPECT_NEAR(contrast_ratio(rgb(0, 128, 0), GREY), 2.82, 0.01);
    // A colour of no table is taken toward black, or on a dark ground toward white.
    EXPECT_GE(contrast_ratio(legible_text_color(rgb(255, 200, 0), GREY), GREY), LEGIBLE_CONTRAST);
    // Navy on black cannot gain contrast by going darker, so this covers the way toward white.
    EXPECT_GE(contrast_ratio(legible_text_color(rgb(0, 0, 128), rgb(0, 0, 0)), rgb(0, 0, 0)), LEGIBLE_CONTRAST);
}

// Each card is kept as build/screenshots/high-contrast-card-<colour>.png.
TEST_F(HighContrastTest, TheCardDrawsEachProblemColourLegibly)
{
    start_with_high_contrast();
    for (const ProblemColour& colour : PROBLEM_COLOURS) {
        // The reference outlives the loop, since it names an entry of the constant table.
        then([&colour] {
            W_TYPE = 1;
            UI_RANDOMIZE(13);
            P_SELECTPROBLEM();
            // Set after P_SELECTPROBLEM, so that no colour picked there can replace it.
            L_NEWRGB = static_cast<int32_t>(colour.classic);
            invalidate(UI_WINDOWHANDLE(1));
        });
        // A step of its own, because invalidate only marks the window and the card must be painted
        // before its pixels are counted.
        then([&colour] {
            save_png(window_shot(main_window()), std::string("high-contrast-card-") + colour.name);
            std::map<Color, int> inks = card_inks();
            Color expected = legible_text_color(colour.classic, GREY);
            EXPECT_GT(inks[expected], 300) << colour.name << ": the problem stands in its legible colour";
            // For black and blue the legible colour is the classic one, so asking for none of it
            // would contradict the check above.
            if (expected != colour.classic) {
                EXPECT_EQ(inks[colour.classic], 0) << colour.name << " is not drawn as it is";
            }
        });
    }
    run_program();
}

TEST_F(HighContrastTest, ClassicWhereNobodyAskedAndTheSchemeFollowsTheDesktop)
{
    Color caption_before = 0, caption_after = 0, card_before = 0, card_after = 0;
    // Magenta is looked for first, so a card on which any of it remains reports magenta even if
    // the legible purple is there too; 0 means neither was found.
    auto card_ink = [] {
        std::map<Color, int> inks = card_inks();
        return inks[rgb(255, 0, 255)] > 0 ? rgb(255, 0, 255) : inks[rgb(128, 0, 128)] > 0 ? rgb(128, 0, 128)
                                                                                          : 0;
    };
    then([&] {
        L_NEWRGB = static_cast<int32_t>(rgb(255, 0, 255));
        invalidate(main_window());
    });
    then([&] {
        caption_before = window_shot(main_window()).pixel(40, 10);
        card_before = card_ink();
        // The change comes after the readings, and the next step sees what the program painted in
        // answer to it.
        backend().change_high_contrast(true);
    });
    then([&] {
        caption_after = window_shot(main_window()).pixel(40, 10);
        card_after = card_ink();
        backend().change_high_contrast(false);
    });
    bool classic_again = false;
    then([&] { classic_again = color_scheme() == ColorScheme::classic; });
    run_program();
    EXPECT_EQ(caption_before, rgb(0, 0, 128));
    EXPECT_EQ(card_before, rgb(255, 0, 255));
    EXPECT_EQ(caption_after, rgb(0, 0, 0)) << "the active caption follows the scheme";
    EXPECT_EQ(card_after, rgb(128, 0, 128)) << "the card was drawn again in the legible colour";
    EXPECT_TRUE(classic_again);
}

// Kept as build/screenshots/high-contrast-focus.png.
TEST_F(HighContrastTest, TheFocusRingIsTwoPixelsWide)
{
    start_with_high_contrast();
    then([this] { backend().press_key(key::TAB); });
    Surface shot;
    // The picture is kept in a local and measured after the run, when the window itself is no
    // longer needed.
    then([&] { shot = window_shot(main_window()); });
    run_program();
    save_png(shot, "high-contrast-focus");
    // Across the first answer's middle row: the face, then two black
    // pixels of the ring, before the text.
    int row = 41 + 45 + 16;
    int black_run = 0, longest = 0;
    // Starts three pixels inside the button's left edge at 276 and ends at column 310, within the
    // left half of its 70 pixels. A pixel of another colour sets the run back to 0, so single
    // black dots with gaps between them never count as more than 1.
    for (int x = 276 + 3; x < 276 + 35; ++x) {
        black_run = shot.pixel(x, row) == rgb(0, 0, 0) ? black_run + 1 : 0;
        longest = std::max(longest, black_run);
        if (longest >= 2)
            break;
    }
    EXPECT_EQ(longest, 2);
}
