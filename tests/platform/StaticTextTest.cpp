/*
 * Checks how static controls draw text by reading back the pixels they paint. Each test adds
 * labels to a parent window, lets the painting finish, and then measures the ink, meaning the
 * pixels that are not white. Expected positions come from the font's own metrics, with a few
 * pixels of tolerance, so the tests do not depend on exact glyph shapes.
 */
#include "platform/controls/Controls.h"
#include "support/HeadlessFixture.h"

using namespace platform;

namespace {

constexpr Color WHITE = rgb(255, 255, 255);
// What the parent shows around a label; any other colour there means the label drew outside
// itself.
constexpr Color PARENT_GREY = rgb(192, 192, 192);

// Statics on the default colours: black text on white.
class StaticTextTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        m_window = make_window(Rect::from_size(100, 100, 400, 300));
    }

    // The rectangle is relative to the parent's client area. Pumping before returning lets the
    // label paint, so callers can read pixels straight away.
    Handle add(uint32_t bits, std::string_view text, const Rect& rect)
    {
        Handle label = create_window("static", text, style::VISIBLE | bits, rect, m_window, 205);
        pump();
        return label;
    }

    // Anything not exactly white counts, so the blended edge pixels of smoothed text would be ink
    // too.
    static bool is_ink(Handle control, int x, int y) { return get_pixel(get_dc(control), x, y) != WHITE; }

    // The smallest rectangle holding every pixel of ink within rows [top, bottom).
    static Rect ink(Handle control, int top = 0, int bottom = 1000)
    {
        // The row range is cut to the control's height, so the default of 1000 means down to the
        // bottom. Without ink the result is an empty rectangle.
        Rect bounds = client_rect(control);
        Rect found;
        for (int y = std::max(top, 0); y < std::min(bottom, bounds.bottom); ++y)
            for (int x = 0; x < bounds.right; ++x)
                if (is_ink(control, x, y))
                    found = found.united(Rect::from_size(x, y, 1, 1));
        return found;
    }

    int cell() const { return text_metrics(get_dc(m_window)).height; }
    // The extent packs two numbers into one; the width is in the low 16 bits.
    int width_of(std::string_view text) const { return static_cast<int>(GetTextExtent(get_dc(m_window), text) & 0xFFFF); }

    Handle m_window = 0;
};

// Uses lines of different length in one label, so aligning the text as a single block would fail
// on the short second line.
TEST_F(StaticTextTest, AlignsEachLineLeftCentredOrRight)
{
    Handle left = add(style::TEXT_LEFT, "Wide line\nW", Rect::from_size(10, 10, 200, 40));
    Handle centred = add(style::TEXT_CENTER, "Wide line\nW", Rect::from_size(10, 60, 200, 40));
    Handle right = add(style::TEXT_RIGHT, "Wide line\nW", Rect::from_size(10, 110, 200, 40));
    for (int line = 0; line < 2; ++line) {
        SCOPED_TRACE(line);
        int top = line * cell();
        Rect at_left = ink(left, top, top + cell());
        Rect at_centre = ink(centred, top, top + cell());
        Rect at_right = ink(right, top, top + cell());
        // The edges of an empty rectangle would say nothing about alignment, so a line that was
        // not drawn stops the test here.
        ASSERT_FALSE(at_left.is_empty() || at_centre.is_empty() || at_right.is_empty());
        EXPECT_LE(at_left.left, 1);
        // Centred text has equal gaps on both sides: ink from 70 to 130 in a width of 200 leaves
        // 70 on each.
        EXPECT_NEAR(at_centre.left, 200 - at_centre.right, 2);
        EXPECT_GE(at_right.right, 199);
    }
}

TEST_F(StaticTextTest, ExpandsTabsAndWrapsOnlyWhereALineIsTooWide)
{
    // Tab stops are expected every eight average character widths.
    int tab = 8 * text_metrics(get_dc(m_window)).average_char_width;
    Handle tabbed = add(style::TEXT_LEFT, "I\tI", Rect::from_size(10, 10, 300, 20));
    EXPECT_LT(ink(tabbed).left, 3);
    EXPECT_FALSE(is_ink(tabbed, tab - 3, 8)) << "the tab leaves its room empty";
    EXPECT_NEAR(ink(tabbed, 0, 20).right, tab + width_of("I"), 3) << "and the second I starts at the tab stop";

    std::string words = "Numbers and more";
    // The first label is exactly as wide as the text and must keep it on one line; the second is 4
    // pixels narrower and must move the whole last word down.
    int fitting = width_of(words);
    Handle wide = add(style::TEXT_LEFT, words, Rect::from_size(10, 40, fitting, 2 * cell()));
    Handle narrow = add(style::TEXT_LEFT, words, Rect::from_size(10, 80, fitting - 4, 2 * cell()));
    EXPECT_TRUE(ink(wide, cell(), 2 * cell()).is_empty()) << "a line that fits stays whole";
    EXPECT_FALSE(ink(narrow, cell(), 2 * cell()).is_empty()) << "a line too wide wraps";
    EXPECT_LE(ink(narrow, 0, cell()).right, width_of("Numbers and") + 1);
}

TEST_F(StaticTextTest, DrawsNothingOutsideItself)
{
    Handle label = add(style::TEXT_LEFT, "A text far wider than its little control", Rect::from_size(10, 10, 40, 10));
    EXPECT_FALSE(ink(label).is_empty());
    // Turns the label's screen position into parent coordinates, because the pixels beside and
    // below it are read from the parent.
    Point origin = screen_to_client(m_window, { window_rect(label).left, window_rect(label).top });
    for (int x = 40; x < 120; ++x)
        EXPECT_EQ(get_pixel(get_dc(m_window), origin.x + x, origin.y + 5), PARENT_GREY) << x;
    // The label is 10 pixels high, so row 12 lies just below it; the loop above looks beyond its
    // right edge at 40.
    for (int x = 0; x < 40; ++x)
        EXPECT_EQ(get_pixel(get_dc(m_window), origin.x + x, origin.y + 12), PARENT_GREY) << x;
}

TEST_F(StaticTextTest, AmpersandMarksAnUnderlinedLetterAndTwoShowOne)
{
    // The underline is looked for one row below the baseline, where these capitals leave no ink of
    // their own.
    int underline_row = text_metrics(get_dc(m_window)).ascent + 1;
    Handle marked = add(style::TEXT_LEFT, "&HI", Rect::from_size(10, 10, 100, 20));
    Handle literal = add(style::TEXT_LEFT, "A&&B", Rect::from_size(10, 40, 100, 20));
    int under_h = 0;
    for (int x = 0; x < width_of("H"); ++x)
        under_h += is_ink(marked, x, underline_row);
    EXPECT_GE(under_h, width_of("H") - 1) << "H is underlined";
    // Probes the middle of the I, to show that the line ends with the marked letter.
    EXPECT_FALSE(is_ink(marked, width_of("H") + width_of("I") / 2, underline_row)) << "I is not";

    EXPECT_TRUE(ink(literal, underline_row, underline_row + 1).is_empty());
    EXPECT_NEAR(ink(literal).right, width_of("A&B"), 2) << "one ampersand shows";
}

// Goes from short to long and then to no text: the first change must draw the new letters, the
// second must erase the old ones.
TEST_F(StaticTextTest, NewTextRepaints)
{
    Handle label = add(style::TEXT_LEFT, "I", Rect::from_size(10, 10, 100, 20));
    Rect before = ink(label);
    set_window_text(label, "WWWW");
    pump();
    EXPECT_EQ(get_window_text(label), "WWWW");
    EXPECT_GT(ink(label).right, before.right + 20);
    set_window_text(label, "");
    pump();
    EXPECT_TRUE(ink(label).is_empty());
}

} // namespace
