#include "drill/Card.h"
#include "drill/DrillState.h"
#include "drill/Generator.h"
#include "shared/Frame.h"
#include "shell/MainWindow.h"
#include "support/ProgramFixture.h"

#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr platform::Color GREY = platform::rgb(192, 192, 192);
constexpr platform::Color BLACK = platform::rgb(0, 0, 0);
constexpr platform::Color RED = platform::rgb(255, 0, 0);

// The card drawn inside the running program. The problem is set by hand and
// drawn in red, so that its text is told apart from the black bars and from
// the question-mark icon.
class CardTest : public ProgramTest {
protected:
    static platform::Handle context() { return UI_WINDOWDC(1); }
    static platform::Color at(int x, int y) { return platform::get_pixel(context(), x, y); }
    static platform::Surface shot() { return platform::window_shot(UI_WINDOWHANDLE(1)); }

    // What the answer checking does before the next problem is drawn.
    static void clear_card()
    {
        platform::fill_rect(context(), { 2, 2, 256, 151 }, platform::GetStockObject(platform::stock::LIGHT_GRAY_BRUSH));
        P_CLEAROVERHANG();
    }

    static void set_problem(int16_t operation, int16_t first, int16_t second, int16_t vertical)
    {
        static const char* const signs[] = { "", "+", "-", "", "x", "", "", "", "\xC3\xB7" };
        W_OPERATION = operation;
        X_OPSYM = std::string(signs[operation]);
        W_FIRSTNUM = first;
        W_SECONDNUM = second;
        W_VERTICAL = vertical;
        L_NEWRGB = static_cast<int32_t>(RED);
    }

    static void draw(int16_t operation, int16_t first, int16_t second, int16_t vertical)
    {
        set_problem(operation, first, second, vertical);
        clear_card();
        P_DRAWEQUATION();
    }

    // Red text, anti-aliased edges included: clearly more red than green or blue.
    static bool is_text(platform::Color color)
    {
        return platform::red_of(color) > platform::green_of(color) + 40
            && platform::red_of(color) > platform::blue_of(color) + 40;
    }

    // Runs of neighbouring columns of the band that hold some text, left to
    // right: one run for each mark of the text.
    static std::vector<std::pair<int, int>> marks(int left, int right, int top, int bottom)
    {
        std::vector<std::pair<int, int>> runs;
        for (int x = left; x <= right; ++x) {
            bool inked = false;
            for (int y = top; y <= bottom && !inked; ++y)
                inked = is_text(at(x, y));
            if (inked && (runs.empty() || runs.back().second != x - 1))
                runs.emplace_back(x, x);
            else if (inked)
                runs.back().second = x;
        }
        return runs;
    }

    // Rows of the band in which a column range holds text.
    static std::pair<int, int> rows_of(int left, int right, int top, int bottom)
    {
        std::pair<int, int> rows { bottom + 1, top - 1 };
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                if (is_text(at(x, y))) {
                    rows.first = std::min(rows.first, y);
                    rows.second = std::max(rows.second, y);
                }
        return rows;
    }

    // The black columns of one row, as a first and last x.
    static std::optional<std::pair<int, int>> black_span(int y, int left = 2, int right = 255)
    {
        std::optional<std::pair<int, int>> span;
        for (int x = left; x <= right; ++x)
            if (at(x, y) == BLACK)
                span = span ? std::pair { span->first, x } : std::pair { x, x };
        return span;
    }
};

bool same_pixels(const platform::Surface& a, const platform::Surface& b)
{
    return a.width() == b.width() && a.height() == b.height() && a.pixels() == b.pixels();
}

} // namespace

// Drawing after the card was cleared and repainting the whole window give
// the same picture, again and again, and neither draws from the random
// source. Each case starts from a repaint, since a wide one-line problem
// reaches past the card, where clearing the card does not reach.
TEST_F(CardTest, SameProblemDrawnTwiceGivesTheSamePixels)
{
    struct Case {
        int16_t operation, first, second, vertical;
    };
    const Case cases[] = { { 1, 14, 11, 1 }, { 8, 70, 7, 1 }, { 2, 9, -3, 0 }, { 1, 1234, 5678, 0 } };
    for (const Case& test : cases) {
        auto repainted = std::make_shared<platform::Surface>();
        auto state = std::make_shared<uint64_t>();
        then([=] {
            set_problem(test.operation, test.first, test.second, test.vertical);
            platform::invalidate(UI_WINDOWHANDLE(1));
        });
        then([=] {
            *repainted = shot();
            *state = UI_RANDOMSTATE;
            clear_card();
            P_DRAWEQUATION();
            EXPECT_TRUE(same_pixels(shot(), *repainted)) << "form " << test.operation << ", drawn on the card";
            platform::invalidate(UI_WINDOWHANDLE(1));
        });
        then([=] {
            EXPECT_TRUE(same_pixels(shot(), *repainted)) << "form " << test.operation << ", repainted again";
            EXPECT_EQ(UI_RANDOMSTATE, *state);
        });
    }
    run_program();
}

// A problem wide enough to draw past the card, then a short one after the
// card was cleared as an answer clears it: the screen is what a repaint of
// the short one gives, with nothing left of the wide one beside the card,
// over the gap or on the answer column's frame.
TEST_F(CardTest, ClearingTheCardLeavesNothingOfAWideProblem)
{
    struct Case {
        int16_t operation, first, second, vertical;
    };
    const Case wide_ones[] = { { 1, 1234, 5678, 0 }, { 4, 32000, 32000, 0 }, { 8, 30000, 12345, 1 } };
    for (const Case& wide : wide_ones) {
        auto cleared = std::make_shared<platform::Surface>();
        then([=] {
            set_problem(wide.operation, wide.first, wide.second, wide.vertical);
            platform::invalidate(UI_WINDOWHANDLE(1));
        });
        then([=] {
            EXPECT_GT(W_DRAWNRIGHT, 255) << wide.first << " drew past the card";
            clear_card();
            set_problem(1, 3, 4, 0);
            P_DRAWEQUATION();
            *cleared = shot();
            platform::invalidate(UI_WINDOWHANDLE(1));
        });
        then([=] {
            EXPECT_TRUE(same_pixels(shot(), *cleared)) << wide.first << ": a piece of it is left";
        });
    }
    run_program();
}

// The first operand of the column form stands right-aligned: -7 shows two
// marks, a flat stroke left of the 7, where 7 alone shows one.
TEST_F(CardTest, NegativeOperandShowsItsMinusSign)
{
    while_running([&] {
        draw(1, 7, 3, 1);
        auto positive = marks(25, 149, 5, 54);
        draw(1, -7, 3, 1);
        auto negative = marks(25, 149, 5, 54);
        ASSERT_EQ(positive.size(), 1u);
        ASSERT_EQ(negative.size(), 2u);
        EXPECT_EQ(negative[1], positive[0]) << "the 7 keeps its place at the right edge";
        auto stroke = rows_of(negative[0].first, negative[0].second, 5, 54);
        EXPECT_LE(stroke.second - stroke.first, 8) << "a minus sign, not a digit";
        EXPECT_GE(negative[0].second - negative[0].first, 8);

        // The one-line form: "4 x -3 = " has one mark more than "4 x 3 = ".
        draw(4, 4, 3, 0);
        auto one_line = marks(25, 255, 20, 64);
        draw(4, 4, -3, 0);
        EXPECT_EQ(marks(25, 255, 20, 64).size(), one_line.size() + 1);
    });
}

// A column line too wide for its rectangle at the problem's size is drawn
// smaller, whole: its sign and every digit, in the rectangle, ending where
// a short line ends.
TEST_F(CardTest, ColumnLineTooWideForTheCardKeepsItsSign)
{
    struct Case {
        int16_t operation, first, second;
        int top; // of the line that is too wide
        size_t marks; // its sign and digits
        bool sign_is_plus;
    };
    const Case cases[] = {
        { 1, 3, 11569, 55, 6, true },
        { 1, 16379, 16379, 55, 6, true },
        { 2, 5, -16379, 55, 7, false },
        { 1, -16379, -16379, 5, 6, false },
    };
    while_running([&] {
        draw(1, 3, 9, 1);
        const int short_right = marks(25, 150, 55, 104).back().second;
        for (const Case& test : cases) {
            SCOPED_TRACE(std::to_string(test.first) + " and " + std::to_string(test.second));
            draw(test.operation, test.first, test.second, 1);
            if (test.second == 11569)
                save_png(shot(), "card-five-digit-column");
            auto line = marks(25, 150, test.top, test.top + 49);
            ASSERT_EQ(line.size(), test.marks);
            EXPECT_EQ(marks(2, 24, 5, 104).size(), 0u) << "nothing left of the rectangle";
            EXPECT_GT(line.front().first, 25) << "the line starts inside the rectangle";
            EXPECT_NEAR(line.back().second, short_right, 2) << "and ends where a short line ends";
            auto [left, right] = line.front();
            auto rows = rows_of(left, right, test.top, test.top + 49);
            EXPECT_GE(right - left, 8) << "a sign, not a stray mark";
            if (test.sign_is_plus)
                EXPECT_NEAR(rows.second - rows.first, right - left, 2) << "a plus is as high as it is wide";
            else
                EXPECT_LE(rows.second - rows.first, 6) << "a minus is flat";
            EXPECT_EQ(black_span(102, 75, 150), std::pair(75, 150)) << "the answer bar stays";
        }
    });
}

// Divisor, bracket, dividend: the bracket stands between the two numbers and
// its top reaches the end of the dividend, whatever their lengths.
TEST_F(CardTest, LongDivisionBarsFollowTheWidthOfTheNumbers)
{
    struct Case {
        int16_t divisor, quotient;
    };
    const Case cases[] = { { 1, 5 }, { 7, 10 }, { 23, 41 }, { 12, -8 }, { 4, 0 } };
    while_running([&] {
        for (const Case& test : cases) {
            SCOPED_TRACE(std::to_string(test.divisor) + " into " + std::to_string(test.divisor * test.quotient));
            draw(8, static_cast<int16_t>(test.divisor * test.quotient), test.divisor, 1);
            auto upright = black_span(110);
            auto top = black_span(77);
            ASSERT_TRUE(upright && top);
            EXPECT_EQ(upright->second - upright->first, 2) << "an upright 3 pixels wide";
            EXPECT_EQ(upright->first, top->first) << "the bar starts at the top of the upright";
            EXPECT_EQ(black_span(121, upright->first, upright->second), std::nullopt) << "the upright ends at 120";
            EXPECT_EQ(black_span(74), std::nullopt) << "the bar is 6 pixels high";

            auto numbers = marks(2, 255, 80, 125);
            ASSERT_GE(numbers.size(), 2u);
            int divisor_end = 0, dividend_start = 255, dividend_end = 0;
            for (auto [left, right] : numbers) {
                if (right < upright->first)
                    divisor_end = std::max(divisor_end, right);
                else if (left > upright->second)
                    dividend_start = std::min(dividend_start, left), dividend_end = std::max(dividend_end, right);
                else
                    ADD_FAILURE() << "text under the upright at " << left << ".." << right;
            }
            EXPECT_GT(divisor_end, 25);
            EXPECT_GT(dividend_end, dividend_start);
            EXPECT_GE(top->second, dividend_end) << "the bar covers the whole dividend";
            EXPECT_LE(top->second, dividend_end + 8) << "and ends with it";

            // The icon stands above the bar, right of the upright.
            bool icon_above = false;
            for (int y = 35; y < 67; ++y)
                for (int x = upright->first; x <= top->second && !icon_above; ++x)
                    icon_above = at(x, y) != GREY && !is_text(at(x, y));
            EXPECT_TRUE(icon_above);
        }
    });
}

// The question mark follows the one-line text, about ten pixels after it.
TEST_F(CardTest, OneLineIconFollowsTheText)
{
    while_running([&] {
        for (int16_t first : { int16_t { 1 }, int16_t { 12 }, int16_t { 99 } }) {
            draw(1, first, 4, 0);
            auto text = marks(25, 360, 20, 64);
            ASSERT_FALSE(text.empty());
            int text_end = text.back().second;
            int icon_left = 365;
            for (int y = 25; y < 57; ++y)
                for (int x = text_end + 1; x < 365; ++x)
                    if (at(x, y) != GREY && !is_text(at(x, y)))
                        icon_left = std::min(icon_left, x);
            EXPECT_GE(icon_left - text_end, 8) << first;
            EXPECT_LE(icon_left - text_end, 30) << first;
        }
    });
}

// The label's grey band grows with the number, so a longer label drawn over
// a shorter one leaves nothing of it: the same picture as a repaint.
TEST_F(CardTest, LongerLabelCoversTheOneBefore)
{
    for (int16_t before : { int16_t { 9 }, int16_t { 99 } }) {
        auto drawn = std::make_shared<platform::Surface>();
        then([=] {
            set_problem(1, 3, 4, 0);
            W_PROBLEM = before;
            platform::invalidate(UI_WINDOWHANDLE(1));
        });
        then([=] {
            platform::Surface old_label = shot();
            W_PROBLEM = static_cast<int16_t>(before + 1);
            clear_card();
            P_DRAWEQUATION();
            *drawn = shot();
            EXPECT_FALSE(same_pixels(*drawn, old_label));
            platform::invalidate(UI_WINDOWHANDLE(1));
        });
        then([=] { EXPECT_TRUE(same_pixels(shot(), *drawn)) << "problem " << before + 1 << " over " << before; });
    }
    run_program();
}

TEST_F(CardTest, ColoursOfTheProblemTheLabelAndTheCaption)
{
    while_running([&] {
        draw(2, 15, 6, 1);
        auto count = [&](platform::Color colour, int left, int top, int right, int bottom) {
            int found = 0;
            for (int y = top; y <= bottom; ++y)
                for (int x = left; x <= right; ++x)
                    found += at(x, y) == colour ? 1 : 0;
            return found;
        };
        EXPECT_GT(count(RED, 25, 5, 150, 104), 100) << "the problem in its colour";
        EXPECT_EQ(count(BLACK, 75, 100, 150, 105), 76 * 6) << "the answer bar under it";
        EXPECT_GT(count(platform::rgb(0, 0, 255), 10, 155, 255, 215), 100) << "the label in blue";
        EXPECT_GT(count(BLACK, 265, 0, 355, 34), 20) << "Pick 1 in black";
        EXPECT_EQ(count(RED, 2, 106, 255, 150), 0) << "nothing of the text below the bar";

        // The drawing leaves the system font and black text behind it.
        EXPECT_EQ(platform::get_text_color(context()), BLACK);
        uint32_t left_behind = platform::GetTextExtent(context(), "Pick 1");
        UI_SETFONT(platform::stock::SYSTEM_FONT);
        EXPECT_EQ(platform::GetTextExtent(context(), "Pick 1"), left_behind);
    });
}

// Small frames, as pictures: 'g' dark grey, 'w' white, '.' untouched.
TEST_F(CardTest, EtchedBoxIsAGreyOutlineWithAWhiteOneBelowAndRightOfIt)
{
    struct Case {
        const char* name;
        int16_t left, top, right, bottom;
        std::vector<std::string> picture; // from (left - 2, top - 2)
    };
    const Case cases[] = {
        { "box", 20, 20, 24, 23,
            { ".......", ".ggggg.", ".gwwwgw", ".gw..gw", ".gggggw", "..wwwww", "......." } },
        { "left = right", 40, 20, 40, 23, { "....", ".g..", ".gw.", ".gw.", ".gw.", "..w.", "...." } },
        { "top = bottom", 50, 20, 53, 20, { "......", ".gggg.", "..wwww", "......" } },
    };
    while_running([&] {
        for (const Case& test : cases) {
            platform::fill_rect(context(), { 0, 0, 100, 40 }, platform::GetStockObject(platform::stock::LIGHT_GRAY_BRUSH));
            P_DRAW3DBOX(1, test.left, test.top, test.right, test.bottom);
            std::vector<std::string> picture;
            for (size_t row = 0; row < test.picture.size(); ++row) {
                std::string line;
                for (size_t column = 0; column < test.picture[row].size(); ++column) {
                    platform::Color colour = at(test.left - 2 + static_cast<int>(column), test.top - 2 + static_cast<int>(row));
                    line += colour == platform::rgb(128, 128, 128) ? 'g' : (colour == platform::rgb(255, 255, 255) ? 'w' : '.');
                }
                picture.push_back(line);
            }
            EXPECT_EQ(picture, test.picture) << test.name;
        }
        // The pen that was selected before is selected again.
        UI_BOX(90, 30, 90, 30);
        EXPECT_EQ(at(90, 30), BLACK);
    });
}
