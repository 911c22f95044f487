/*
 * Draws lines, rectangles, fills and text into small headless windows and checks the result pixel
 * by pixel. The fixture opens one window at the screen's origin, keeps its drawing context and
 * paints it white, so a test finds ink as pixels of another colour. The shape tests read the 10 x
 * 10 window back as rows of text, while the text tests enlarge the window, paint it white again
 * and probe pixels one by one. The last test needs no such fixture: it draws a sample window and
 * reads a screenshot in screen coordinates.
 */
#include "platform/gfx/TextLayout.h"
#include "support/HeadlessFixture.h"

using namespace platform;

namespace {

// A frameless 10 x 10 window: its inner area is the whole of it, so the
// context's coordinates are the framebuffer's.
class DrawingTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        m_window = create_window("plain", "", style::VISIBLE, Rect::from_size(0, 0, 10, 10));
        pump();
        m_context = get_dc(m_window);
        // The right and bottom edges are exclusive, so this covers columns and rows 0 to 9.
        fill_rect(m_context, { 0, 0, 10, 10 }, GetStockObject(stock::WHITE_BRUSH));
    }

    // The marked pixels as rows of '#' and '.', to compare with a picture.
    std::vector<std::string> picture(Color ink = rgb(0, 0, 0)) const
    {
        // Indexed by row first, then column: picture()[y][x]. A pixel of a colour other than the
        // ink shows as '.', be it white or a brush's colour.
        std::vector<std::string> rows;
        for (int y = 0; y < 10; ++y) {
            std::string row;
            for (int x = 0; x < 10; ++x)
                row += get_pixel(m_context, x, y) == ink ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }

    Handle m_window = 0;
    // Taken once and still used after move_window, so a test that enlarges the window needs no new
    // context.
    Handle m_context = 0;
};

} // namespace

// From (1, 1) to (5, 1) the first segment marks columns 1 to 4. The fifth mark in row 1 is the
// start of the second segment, which runs down column 5 through rows 1 to 3 and leaves (5, 4)
// clear.
TEST_F(DrawingTest, LineIncludesItsStartAndLeavesOutItsEnd)
{
    move_to(m_context, 1, 1);
    line_to(m_context, 5, 1);
    line_to(m_context, 5, 4);
    EXPECT_EQ(picture()[1], ".#####....") << "the second segment starts where the first left off";
    EXPECT_EQ(picture()[2], ".....#....");
    EXPECT_EQ(picture()[4], "..........") << "the end point of the last segment stays clear";
}

// The right and bottom corners are exclusive: 1, 1, 5, 4 covers columns 1 to 4 and rows 1 to 3.
// The pen takes the border, which leaves columns 2 and 3 of row 2 for the brush.
TEST_F(DrawingTest, RectangleOutlinesWithThePenAndFillsWithTheBrush)
{
    Handle pen = CreatePen(pen_style::SOLID, 1, rgb(0, 0, 0));
    Handle brush = create_solid_brush(rgb(255, 0, 0));
    SelectObject(m_context, pen);
    SelectObject(m_context, brush);
    rectangle(m_context, 1, 1, 5, 4);
    EXPECT_EQ(picture(), (std::vector<std::string> {
                             "..........",
                             ".####.....",
                             ".#..#.....",
                             ".####.....",
                             "..........",
                             "..........",
                             "..........",
                             "..........",
                             "..........",
                             "..........",
                         }));
    // The picture shows red and white alike as '.', so the fill needs checks of its own.
    EXPECT_EQ(get_pixel(m_context, 2, 2), rgb(255, 0, 0));
    EXPECT_EQ(get_pixel(m_context, 3, 2), rgb(255, 0, 0));
}

// With exclusive corners, 4, 4, 5, 5 holds the single pixel (4, 4), and all four edges fall on it.
// The null brush makes sure that the mark comes from the pen.
TEST_F(DrawingTest, RectangleWhoseCornersCoincideMarksOnePixel)
{
    SelectObject(m_context, GetStockObject(stock::NULL_BRUSH));
    rectangle(m_context, 4, 4, 5, 5);
    auto rows = picture();
    int marked = 0;
    for (const auto& row : rows)
        marked += static_cast<int>(std::count(row.begin(), row.end(), '#'));
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(rows[4][4], '#');
}

// The corners hold columns and rows 1 to 8. Three pixels from each side fill rows 1 to 3 and 6 to
// 8, and leave only columns 4 and 5 of rows 4 and 5 open.
TEST_F(DrawingTest, InsideFramePenLiesWhollyInsideTheCorners)
{
    SelectObject(m_context, CreatePen(pen_style::INSIDE_FRAME, 3, rgb(0, 0, 0)));
    SelectObject(m_context, GetStockObject(stock::NULL_BRUSH));
    rectangle(m_context, 1, 1, 9, 9);
    auto rows = picture();
    EXPECT_EQ(rows[0], "..........");
    EXPECT_EQ(rows[1], ".########.");
    EXPECT_EQ(rows[3], ".########.");
    EXPECT_EQ(rows[4], ".###..###.") << "a frame three pixels thick, hollow in the middle";
    EXPECT_EQ(rows[8], ".########.");
    EXPECT_EQ(rows[9], "..........") << "nothing past the bottom edge";
}

// Each point of a wide line is a square of the pen's width, so the ends reach
// half a width past the segment.
TEST_F(DrawingTest, WidePenIsCentredOnTheLine)
{
    // The segment's points are columns 2 to 6 of row 5. One pixel more on each side gives columns
    // 1 to 7 and rows 4 to 6.
    SelectObject(m_context, CreatePen(pen_style::SOLID, 3, rgb(0, 0, 0)));
    move_to(m_context, 2, 5);
    line_to(m_context, 7, 5);
    auto rows = picture();
    EXPECT_EQ(rows[3], "..........");
    EXPECT_EQ(rows[4], ".#######..");
    EXPECT_EQ(rows[5], ".#######..");
    EXPECT_EQ(rows[6], ".#######..");
    EXPECT_EQ(rows[7], "..........");
}

TEST_F(DrawingTest, DrawingStaysInsideTheWindowAndOffItsChildren)
{
    Handle child = create_window("plain", "", style::VISIBLE, Rect::from_size(2, 2, 3, 3), m_window, 1);
    pump();
    // Reaches five pixels or more past each edge, so the fill has to be clipped both to the window
    // and around the child, which holds columns and rows 2 to 4.
    fill_rect(m_context, { -5, -5, 20, 20 }, GetStockObject(stock::BLACK_BRUSH));
    auto rows = picture();
    EXPECT_EQ(rows[0], "##########");
    EXPECT_EQ(rows[3], "##...#####") << "the child's pixels are its own";
    fill_rect(get_dc(child), { -5, -5, 20, 20 }, GetStockObject(stock::BLACK_BRUSH));
    EXPECT_EQ(picture()[3], "##########");
}

TEST_F(DrawingTest, OpaqueTextStandsOnABandOfTheBackgroundColour)
{
    // A cell 16 pixels high drawn from row 4 would not fit the fixture's ten rows.
    move_window(m_window, Rect::from_size(0, 0, 80, 30));
    pump();
    fill_rect(m_context, { 0, 0, 80, 30 }, GetStockObject(stock::WHITE_BRUSH));
    SetBkColor(m_context, rgb(0, 255, 0));
    text_out(m_context, 5, 4, "7+1");
    // The extent packs the width into the low 16 bits and the height into the high 16.
    uint32_t extent = GetTextExtent(m_context, "7+1");
    int width = static_cast<int>(extent & 0xFFFF);
    int height = static_cast<int>(extent >> 16);
    EXPECT_EQ(height, 16) << "the system font's cell";
    // The band's corners are the background colour; just outside is white.
    EXPECT_EQ(get_pixel(m_context, 5, 4), rgb(0, 255, 0));
    // The band is half open like a rectangle: it starts at row 4 and is 16 high, so row 19 is its
    // last and row 20 is white again.
    EXPECT_EQ(get_pixel(m_context, 5 + width - 1, 4 + height - 1), rgb(0, 255, 0));
    EXPECT_EQ(get_pixel(m_context, 5 + width, 4), rgb(255, 255, 255));
    EXPECT_EQ(get_pixel(m_context, 5, 4 + height), rgb(255, 255, 255));
    EXPECT_EQ(get_pixel(m_context, 4, 4), rgb(255, 255, 255));
}

TEST_F(DrawingTest, CentredTextWiderThanItsRectangleIsCutAtBothSides)
{
    move_window(m_window, Rect::from_size(0, 0, 80, 30));
    pump();
    fill_rect(m_context, { 0, 0, 80, 30 }, GetStockObject(stock::WHITE_BRUSH));
    // Without a background band, a pixel that is not white can only belong to a letter.
    set_background_opaque(m_context, false);
    Rect narrow { 30, 5, 50, 25 };
    draw_text(m_context, narrow, "WWWWWWWW", TEXT_CENTER | TEXT_SINGLE_LINE | TEXT_VERTICAL_CENTER);
    auto inked = [&](int x) {
        for (int y = 0; y < 30; ++y)
            if (get_pixel(m_context, x, y) != rgb(255, 255, 255))
                return true;
        return false;
    };
    // The rectangle holds columns 30 to 49. Ink in both outermost columns shows that the text
    // overflows to the left as well as to the right.
    EXPECT_TRUE(inked(30));
    EXPECT_TRUE(inked(49));
    EXPECT_FALSE(inked(29));
    EXPECT_FALSE(inked(50));
}

TEST_F(DrawingTest, TabsStopAtEveryEightAverageCharacterWidths)
{
    move_window(m_window, Rect::from_size(0, 0, 300, 20));
    pump();
    fill_rect(m_context, { 0, 0, 300, 20 }, GetStockObject(stock::WHITE_BRUSH));
    set_background_opaque(m_context, false);
    draw_text(m_context, { 0, 0, 300, 20 }, "a\tI", TEXT_EXPAND_TABS);
    // Tab stops count from the rectangle's left edge, here 0; an average width of 8 would put the
    // first at 64.
    int stop = 8 * text_metrics(m_context).average_char_width;
    int first_ink_after_a = -1;
    // Starts at column 20 to pass over the "a". Columns are the outer loop, so the first hit is
    // the leftmost ink; with no ink the result stays -1 and fails the check below.
    for (int x = 20; x < 300 && first_ink_after_a < 0; ++x)
        for (int y = 0; y < 20; ++y)
            if (get_pixel(m_context, x, y) != rgb(255, 255, 255)) {
                first_ink_after_a = x;
                break;
            }
    EXPECT_GE(first_ink_after_a, stop);
    // The slack allows for the blank margin a glyph has on its left.
    EXPECT_LE(first_ink_after_a, stop + 3) << "the I starts at the tab stop";
}

TEST_F(HeadlessTest, SampleWindowShowsTheProgramFonts)
{
    uint32_t frame = style::CAPTION | style::SYSTEM_MENU | style::MINIMIZE_BOX | style::VISIBLE;
    Handle window = make_window(Rect::from_size(100, 100, 367, 200), frame, "Sample");
    pump();
    Handle context = get_dc(window);
    fill_rect(context, client_rect(window), GetStockObject(stock::LIGHT_GRAY_BRUSH));
    SetBkColor(context, rgb(192, 192, 192));
    Handle big = create_font(45, 700);
    Handle label = create_font(22, 700);
    SelectObject(context, big);
    SetTextColor(context, rgb(0, 0, 255));
    text_out(context, 10, 5, "12 + 7 = ");
    SelectObject(context, label);
    SetTextColor(context, rgb(0, 0, 0));
    text_out(context, 10, 60, "   Problem 1   ");
    // The division sign is written as a single byte; the space after it also ends the hex escape.
    text_out(context, 10, 90, std::string("24 \xF7 6"));
    SelectObject(context, GetStockObject(stock::SYSTEM_FONT));
    text_out(context, 10, 125, "System font: Pick 1, Very Good!");
    DrawIcon(context, 300, 10, LoadIcon(icon_id::QUESTION));
    Surface shot = screenshot();
    save_png(shot, "sample_window");
    // The caption bar of the active window and the light-grey inner area.
    EXPECT_EQ(shot.pixel(150, 110), system_color(SystemColor::active_caption));
    EXPECT_EQ(shot.pixel(360, 290), rgb(192, 192, 192));
    // The window's corner is at (100, 100), so this point lies outside it, on the desktop.
    EXPECT_EQ(shot.pixel(50, 50), system_color(SystemColor::desktop));
    // The context has had the stock font selected since the last text, so neither font is in use
    // when it is deleted.
    DeleteObject(big);
    DeleteObject(label);
}
