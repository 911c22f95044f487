/*
 * Draws text through the layout and checks the result pixel by pixel against places the tests work
 * out themselves. The fixture keeps two surfaces of equal size: draw() sends text through
 * draw_text onto one, expect_at() puts glyphs straight from the font onto the other, and
 * expect_same_pixels() compares the two. Expected places come from the opened font's own widths
 * and cell height, not from fixed glyph sizes. A test that needs a larger canvas has to resize
 * both surfaces before drawing, and one that draws several cases has to refill both in between.
 */
#include "platform/gfx/TextLayout.h"
#include "platform/gfx/FontLibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr Color WHITE = rgb(255, 255, 255);
constexpr Color BLACK = rgb(0, 0, 0);
constexpr Color RED = rgb(255, 0, 0);

// Grows a rectangle around each pixel that is not white, so a coloured background counts as ink
// too. Right and bottom are exclusive: a single dark pixel at (3, 4) gives { 3, 4, 4, 5 }. An
// all-white surface leaves the rectangle empty.
Rect ink_bounds(const Surface& surface)
{
    Rect bounds;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            if (surface.pixel(x, y) != WHITE)
                bounds = bounds.united(Rect::from_size(x, y, 1, 1));
    return bounds;
}

// The loops follow the size of the first surface, so the second must be at least as large.
int differing_pixels(const Surface& actual, const Surface& expected)
{
    int count = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            count += actual.pixel(x, y) != expected.pixel(x, y);
    return count;
}

// A 60 x 20 rectangle at (10, 5) on a white 80 x 40 surface, so that ink
// outside the rectangle shows; the reference surface is drawn by hand.
class TextLayoutTest : public testing::Test {
protected:
    static constexpr Rect RECT { 10, 5, 70, 25 };

    void SetUp() override
    {
        m_font = m_fonts.open(16, true);
        // A fatal failure here keeps the test body from running, which matters because font()
        // dereferences the pointer unchecked.
        ASSERT_NE(m_font, nullptr);
    }
    const Font& font() const { return *m_font; }
    int cell() const { return m_font->metrics().height; }
    int tab() const { return 8 * m_font->metrics().average_char_width; }

    void draw(std::string_view text, unsigned format, std::optional<Color> background = std::nullopt,
        Rect rect = RECT)
    {
        Painter painter(m_surface);
        draw_text(painter, font(), rect, text, format, BLACK, background);
        EXPECT_EQ(painter.clip(), m_surface.bounds()) << "the clip is given back";
    }
    // Draws a piece of text where the layout should have put it.
    void expect_at(int x, int y, std::string_view text, Rect clip = RECT)
    {
        // The reference is clipped to the same rectangle that draw_text is expected to keep to, so
        // glyphs cut at an edge still compare equal.
        Painter painter(m_reference, {}, clip);
        font().draw(painter, x, y, text, BLACK);
    }
    void expect_same_pixels()
    {
        EXPECT_EQ(differing_pixels(m_surface, m_reference), 0);
        // Two blank surfaces would match as well, so some ink is required.
        EXPECT_FALSE(ink_bounds(m_surface).is_empty());
    }

    FontLibrary m_fonts;
    std::shared_ptr<Font> m_font;
    Surface m_surface { 80, 40 };
    Surface m_reference { 80, 40 };
};

} // namespace

TEST_F(TextLayoutTest, AlignsASingleLine)
{
    struct Case {
        unsigned format;
        int expected_left; // given the text's width
        int expected_top;
    };
    std::string_view text = "Ab1";
    int width = font().text_width(text);
    // Halves round down, leaving the odd pixel on the right or below. With a text 25 wide, the
    // centred left edge is 10 + 35 / 2 = 27.
    for (Case c : { Case { 0, RECT.left, RECT.top }, { TEXT_CENTER, RECT.left + (60 - width) / 2, RECT.top },
             { TEXT_RIGHT, RECT.right - width, RECT.top },
             { TEXT_SINGLE_LINE | TEXT_VERTICAL_CENTER, RECT.left, RECT.top + (20 - cell()) / 2 },
             { TEXT_CENTER | TEXT_SINGLE_LINE | TEXT_VERTICAL_CENTER, RECT.left + (60 - width) / 2,
                 RECT.top + (20 - cell()) / 2 },
             // Vertical centring is for one line only.
             { TEXT_VERTICAL_CENTER, RECT.left, RECT.top } }) {
        SCOPED_TRACE(testing::Message() << "format " << c.format);
        // Ink left by the case before could hide a misplaced glyph, so both surfaces start white
        // again.
        m_surface.fill(m_surface.bounds(), WHITE);
        m_reference.fill(m_reference.bounds(), WHITE);
        draw(text, c.format);
        expect_at(c.expected_left, c.expected_top, text);
        expect_same_pixels();
    }
}

TEST_F(TextLayoutTest, CentredTextWiderThanTheRectShowsItsMiddle)
{
    std::string text(12, 'W');
    int width = font().text_width(text);
    ASSERT_GT(width, RECT.width());
    draw(text, TEXT_CENTER | TEXT_SINGLE_LINE | TEXT_VERTICAL_CENTER);
    // The overhang is halved rounding up, so an odd pixel is lost on the left. For a text 145
    // wide, 85 pixels hang over and the text starts at 10 - 43 = -33. Halving 60 - 145 directly
    // would give -42, since C++ rounds towards zero.
    expect_at(RECT.left - (width - RECT.width() + 1) / 2, RECT.top + (RECT.height() - cell()) / 2, text);
    expect_same_pixels();
    Rect ink = ink_bounds(m_surface);
    // Text cut on both sides has to reach the first and the last column of the rectangle.
    EXPECT_EQ(ink.left, RECT.left);
    EXPECT_EQ(ink.right, RECT.right);
}

TEST_F(TextLayoutTest, NothingLandsOutsideTheRect)
{
    // Lines below the bottom, text past the right edge, and a rectangle
    // starting left of the surface.
    draw("WWWWWWWWWWWW\nline two\nline three\nline four", TEXT_RIGHT | TEXT_EXPAND_TABS);
    Rect ink = ink_bounds(m_surface);
    EXPECT_FALSE(ink.is_empty());
    // The intersection equals the ink only if no pixel of it lies outside the rectangle.
    EXPECT_EQ(ink.intersected(RECT), ink);

    Surface surface(80, 40);
    Painter painter(surface);
    // This clip overlaps the rectangle in columns 10 to 29 only, so the red band must end at 30
    // though the text runs on. It shows that draw_text narrows the caller's clip and does not
    // replace it.
    painter.set_clip({ 0, 0, 30, 40 });
    draw_text(painter, font(), RECT, "WWWWWWWWWWWW", 0, BLACK, RED);
    EXPECT_EQ(painter.clip(), (Rect { 0, 0, 30, 40 })) << "the narrower clip is given back";
    EXPECT_EQ(ink_bounds(surface), (Rect { RECT.left, RECT.top, 30, RECT.top + cell() }));
}

TEST_F(TextLayoutTest, OpaqueBackgroundIsABandOfTheTextExtent)
{
    std::string_view text = "a b";
    int width = font().text_width(text);
    draw(text, TEXT_CENTER, RED);
    Rect band = Rect::from_size(RECT.left + (RECT.width() - width) / 2, RECT.top, width, cell());
    EXPECT_EQ(ink_bounds(m_surface), band);
    int red = 0;
    for (int y = band.top; y < band.bottom; ++y)
        for (int x = band.left; x < band.right; ++x)
            red += m_surface.pixel(x, y) == RED;
    EXPECT_GT(red, band.width() * band.height() / 2) << "mostly background, some text";
    // One pixel past the advance of the first letter falls in the blank, which must be filled like
    // the rest of the band.
    EXPECT_EQ(m_surface.pixel(band.left + font().advance('a') + 1, band.top + cell() / 2), RED) << "the blank";
}

TEST_F(TextLayoutTest, TabsMoveToMultiplesOfEightAverageWidths)
{
    Rect first_line { 0, 0, 400, 20 };
    Rect second_line { 0, 20, 400, 40 };
    m_surface.resize(400, 40);
    m_reference.resize(400, 40);
    std::string long_word(8, 'm');
    // The word has to pass the first tab stop for the next tab to land on the second. With stops
    // 56 apart and a word 90 wide, "d" starts at 112.
    ASSERT_GT(font().text_width(long_word), tab());

    draw("a\tb\tc", TEXT_EXPAND_TABS, std::nullopt, first_line);
    draw(long_word + "\td", TEXT_EXPAND_TABS, std::nullopt, second_line);
    expect_at(0, 0, "a", first_line);
    expect_at(tab(), 0, "b", first_line);
    expect_at(2 * tab(), 0, "c", first_line);
    expect_at(0, 20, long_word, second_line);
    expect_at(2 * tab(), 20, "d", second_line);
    expect_same_pixels();

    // The letter before the tab does not add to the width, because "b" starts at the stop however
    // wide "a" is.
    EXPECT_EQ(measure_text(font(), "a\tb", TEXT_EXPAND_TABS).width, tab() + font().advance('b'));
    EXPECT_EQ(measure_text(font(), "\t", TEXT_EXPAND_TABS).width, tab());
    EXPECT_EQ(measure_text(font(), "a\tb", 0).width, font().text_width("ab")) << "an unexpanded tab takes no room";
}

TEST_F(TextLayoutTest, LinesStackByTheCellHeight)
{
    Rect tall { 10, 0, 70, 80 };
    m_surface.resize(80, 80);
    m_reference.resize(80, 80);
    // Each of the three kinds of line break ends one line, and "\r\n" counts once. Every line is
    // centred by its own width.
    draw("ab\ncd\r\nef\rgh", TEXT_CENTER, std::nullopt, tall);
    int y = 0;
    for (std::string_view line : { "ab", "cd", "ef", "gh" }) {
        expect_at(tall.left + (tall.width() - font().text_width(line)) / 2, y, line, tall);
        y += cell();
    }
    expect_same_pixels();
}

TEST_F(TextLayoutTest, SingleLineIgnoresLineBreaks)
{
    draw("ab\r\ncd", TEXT_SINGLE_LINE);
    expect_at(RECT.left, RECT.top, "abcd");
    expect_same_pixels();
}

TEST_F(TextLayoutTest, MeasuresLinesAndWidestLine)
{
    struct Case {
        std::string_view text;
        unsigned format;
        int lines;
        std::string_view widest;
    };
    // A break ends a line but does not open another after it: "abc\n" is one line, "abc\n\n" two.
    // Empty text still takes one line.
    for (Case c : { Case { "", 0, 1, "" }, { "abc", 0, 1, "abc" }, { "abc\n", 0, 1, "abc" },
             { "abc\n\n", 0, 2, "abc" }, { "a\r\nwide\rxy\n", 0, 3, "wide" }, { "\r\n\r\n", 0, 2, "" },
             { "a\nwide", TEXT_SINGLE_LINE, 1, "awide" } }) {
        TextExtent extent = measure_text(font(), c.text, c.format);
        EXPECT_EQ(extent, (TextExtent { font().text_width(c.widest), c.lines * cell() }))
            << testing::PrintToString(std::string(c.text));
    }
}

TEST_F(TextLayoutTest, WordBreakWrapsOnlyLinesWiderThanTheRect)
{
    auto wrapped = [this](std::string_view text, int width) {
        std::vector<std::string> lines;
        TextLayout layout(font(), text, TEXT_WORD_BREAK, width);
        for (const TextLayout::Line& line : layout.lines())
            lines.emplace_back(line.text);
        return lines;
    };
    using Lines = std::vector<std::string>;
    int two_words = font().text_width("one two");
    EXPECT_EQ(wrapped("one two three", two_words), (Lines { "one two", "three" }));
    // A line exactly as wide as the limit fits; one pixel less moves "two" down.
    EXPECT_EQ(wrapped("one two three", two_words - 1), (Lines { "one", "two", "three" }));
    EXPECT_EQ(wrapped("one two  three", 1000), (Lines { "one two  three" })) << "fits: left alone";
    // Blanks at a wrap are dropped and make no line of their own, while those at the start of a
    // line, as in the next case, are kept and count towards its width.
    EXPECT_EQ(wrapped("one two   \nthree four", two_words), (Lines { "one two", "three", "four" }));
    EXPECT_EQ(wrapped("  indented words", font().text_width("  indented")), (Lines { "  indented", "words" }));
    EXPECT_EQ(wrapped("unbreakable tail", 5), (Lines { "unbreakable", "tail" })) << "a long word stands alone";

    TextLayout layout(font(), "one two three", TEXT_WORD_BREAK, two_words);
    EXPECT_EQ(layout.extent(), (TextExtent { two_words, 2 * cell() }));
}
