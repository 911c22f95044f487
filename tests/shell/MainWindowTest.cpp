/*
 * Checks the main window as the running program shows it, from its place on the screen, styles,
 * menu and buttons down to single pixels. A test either gives its checks to while_running or
 * queues steps with then and starts them with run_program. Where a repaint matters, one step asks
 * for it and the next looks at the result. Positions and colours are compared exactly, so a change
 * of layout has to be carried into the numbers here.
 */
#include "config/Settings.h"
#include "drill/Card.h"
#include "drill/DrillState.h"
#include "drill/Generator.h"
#include "platform/controls/Menu.h"
#include "shell/MainWindow.h"
#include "support/ProgramFixture.h"

#include <vector>

namespace {

constexpr platform::Color GREY = platform::rgb(192, 192, 192);
constexpr platform::Color DARK_GREY = platform::rgb(128, 128, 128);
constexpr platform::Color WHITE = platform::rgb(255, 255, 255);

class MainWindowTest : public ProgramTest {
protected:
    static platform::Handle main_window() { return UI_WINDOWHANDLE(1); }
    // Counts from the upper left corner of the inner area, below the caption and menu bar, not
    // from the window's outer corner.
    static platform::Color at(int x, int y) { return platform::get_pixel(UI_WINDOWDC(1), x, y); }

    // A control's rectangle in its parent's inner coordinates.
    static platform::Rect placed(platform::Handle control)
    {
        // Both rectangles are in screen coordinates, so taking away the parent's inner corner
        // leaves the place within it: a control at 604 in an inner area starting at 329 lies at
        // 275.
        platform::Rect outer = platform::window_rect(control);
        platform::Rect inner = platform::client_rect_on_screen(platform::get_parent(control));
        return outer.translated(-inner.left, -inner.top);
    }
};

} // namespace

TEST_F(MainWindowTest, OpensCentredOnScreensOfEverySize)
{
    struct Case {
        int screen_width, screen_height;
        platform::Point corner;
    };
    // The corner is half of what the 367 x 270 window leaves free: on 1024 x 768 that is 657 / 2 =
    // 328 and 498 / 2 = 249, with halves dropped.
    const Case cases[] = {
        { 640, 480, { 136, 105 } },
        { 800, 600, { 216, 165 } },
        { 1024, 768, { 328, 249 } },
        { 300, 480, { -33, 105 } }, // (300 - 367) / 2 is cut toward zero
    };
    for (const Case& test : cases) {
        start_platform(test.screen_width, test.screen_height);
        while_running([&] {
            EXPECT_EQ(platform::window_rect(main_window()), platform::Rect::from_size(test.corner.x, test.corner.y, 367, 270))
                << test.screen_width << " x " << test.screen_height;
        });
    }
}

TEST_F(MainWindowTest, HasItsTitleFrameMenuBarAndAnswerButtons)
{
    while_running([&] {
        EXPECT_EQ(platform::get_window_text(main_window()), "Numbrio");
        EXPECT_TRUE(platform::is_window_visible(main_window()));
        uint32_t frame = platform::get_window_style(main_window());
        EXPECT_TRUE(frame & platform::style::CAPTION);
        EXPECT_TRUE(frame & platform::style::SYSTEM_MENU);
        EXPECT_TRUE(frame & platform::style::MINIMIZE_BOX);
        EXPECT_EQ(UI_CURRENTWINDOW(), 1);

        // The inner area lies under the caption and the menu bar, inside the border.
        EXPECT_EQ(W_XINNER1, 365);
        // Caption, menu bar and borders take 42 of the window's 270 rows, and the borders 2 of its
        // 367 columns.
        EXPECT_EQ(W_YINNER1, 228);
        EXPECT_EQ(platform::client_rect(main_window()), platform::Rect::from_size(0, 0, 365, 228));

        platform::Menu* bar = platform::find_menu(platform::GetMenu(main_window()));
        // Asserted, since the pointer is followed just below.
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(platform::GetMenu(main_window()), W_MNUMAIN);
        std::vector<std::pair<uint16_t, std::string>> items;
        for (const platform::MenuItem& item : bar->items())
            items.emplace_back(item.id, item.text);
        const decltype(items) expected { { 901, "&Quit" }, { 902, "&Configure" }, { 903, "&About" }, { 904, "&Help" } };
        EXPECT_EQ(items, expected);

        // The ids run in step with W_GUESS, 102 for guess 0 up to 106 for guess 4. The buttons
        // stand on each other without gaps: the last starts at 45 + 32 * 4 = 173 and ends at 205.
        for (uint16_t id = 102; id <= 106; ++id) {
            platform::Handle button = UI_FINDCONTROL(id);
            ASSERT_NE(button, 0) << id;
            EXPECT_EQ(platform::get_parent(button), main_window());
            EXPECT_EQ(placed(button), platform::Rect::from_size(275, 45 + 32 * (id - 102), 70, 32)) << id;
            EXPECT_TRUE(platform::get_window_style(button) & platform::style::OWNER_DRAWN) << id;
            EXPECT_EQ(platform::get_window_text(button), "S" + std::to_string(W_GUESS[id - 102])) << id;
        }
    });
}

TEST_F(MainWindowTest, FontsColoursAndBrushAreReadyForTheCard)
{
    while_running([&] {
        platform::Handle context = UI_WINDOWDC(1);
        EXPECT_EQ(platform::get_background_color(context), GREY);
        EXPECT_EQ(W_BKCOLOR, platform::GetStockObject(platform::stock::LIGHT_GRAY_BRUSH));
        // GetTextExtent packs the height into the upper 16 bits and the width into the lower,
        // hence the shift. The system font is selected again afterwards, so the measured font does
        // not stay in the window's context.
        auto cell_height = [&](platform::Handle font) {
            UI_SETFONT(font);
            int height = static_cast<int>(platform::GetTextExtent(context, "7") >> 16);
            UI_SETFONT(platform::stock::SYSTEM_FONT);
            return height;
        };
        EXPECT_EQ(cell_height(W_FNT1), 45);
        EXPECT_EQ(cell_height(W_FNT2), 22);
        EXPECT_NE(W_FNT1, W_FNT2);
    });
}

// Etched grooves: grey one pixel up and left of the given corners, white on them.
TEST_F(MainWindowTest, RepaintDrawsTheEtchedFramesOverALightGreyBackground)
{
    // Only asks for the repaint. The pixels are read in the next step, once the window has been
    // drawn.
    then([] { platform::invalidate(UI_WINDOWHANDLE(1)); });
    then([&] {
        struct Groove {
            const char* name;
            int left, top, right, bottom;
        };
        const Groove grooves[] = {
            { "answer buttons", 265, 35, 355, 215 },
            { "label box", 10, 155, 255, 215 },
        };
        for (const Groove& groove : grooves) {
            SCOPED_TRACE(groove.name);
            // Each side is sampled at its middle, away from the corners where the lines meet. For
            // the answer buttons that is (310, 125), with grey expected at x 264 and 354 and white
            // at 265 and 355.
            int middle_x = (groove.left + groove.right) / 2, middle_y = (groove.top + groove.bottom) / 2;
            EXPECT_EQ(at(groove.left - 1, middle_y), DARK_GREY);
            EXPECT_EQ(at(groove.left, middle_y), WHITE);
            EXPECT_EQ(at(groove.right - 1, middle_y), DARK_GREY);
            EXPECT_EQ(at(groove.right, middle_y), WHITE);
            EXPECT_EQ(at(middle_x, groove.top - 1), DARK_GREY);
            EXPECT_EQ(at(middle_x, groove.top), WHITE);
            EXPECT_EQ(at(middle_x, groove.bottom - 1), DARK_GREY);
            EXPECT_EQ(at(middle_x, groove.bottom), WHITE);
        }
        // The frame of the whole inner area: its white right and bottom sides
        // fall just outside the window.
        EXPECT_EQ(at(0, 100), DARK_GREY);
        EXPECT_EQ(at(1, 100), WHITE);
        EXPECT_EQ(at(100, 0), DARK_GREY);
        EXPECT_EQ(at(100, 1), WHITE);
        // The inner area's columns end at 364 and its rows at 227, so the grey line is the last
        // one that shows on these two sides.
        EXPECT_EQ(at(364, 100), DARK_GREY);
        EXPECT_EQ(at(100, 227), DARK_GREY);
        EXPECT_EQ(at(100, 222), GREY) << "the background under the label box";
        EXPECT_EQ(at(260, 100), GREY) << "between card and buttons";
    });
    run_program();
}

TEST_F(MainWindowTest, FirstProblemIsOnTheCardAndTheButtonsWhenTheProgramFirstWaits)
{
    while_running([&] {
        EXPECT_EQ(W_PROBLEM, 1);
        // The answer must be among the guesses exactly once: none would leave the problem
        // unanswerable, and two would give two right buttons.
        EXPECT_EQ(std::count(W_GUESS.begin(), W_GUESS.end(), W_ANSWER), 1);
        int right_buttons = 0;
        for (uint16_t id = 102; id <= 106; ++id)
            right_buttons += UI_GETTEXT(UI_FINDCONTROL(id)) == "S" + std::to_string(W_ANSWER) ? 1 : 0;
        EXPECT_EQ(right_buttons, 1);
        // The area counted is the card alone, above the label box and left of the buttons. The
        // limit of 200 only tells a drawn problem from an empty card and does not depend on which
        // problem came up.
        int black = 0;
        for (int y = 2; y <= 150; ++y)
            for (int x = 2; x <= 255; ++x)
                black += at(x, y) == platform::rgb(0, 0, 0) ? 1 : 0;
        EXPECT_GT(black, 200) << "the first problem stands on the card in black";
    });
}

// Each golden picture is one problem chosen by a known seed and drawn by a
// whole repaint of the window. NUMBRIO_RENEW_GOLDEN=1 writes them anew.
TEST_F(MainWindowTest, GoldenScreenshotsOfTheThreeForms)
{
    struct Case {
        const char* name;
        int16_t type;
        int32_t seed;
        int16_t first, second, answer, vertical;
    };
    // The numbers follow from the seed and from the order in which the generator draws its random
    // values. Changing that order changes the problems and with them the pictures.
    const Case cases[] = {
        { "main-addition-column", 1, 13, 14, 11, 25, 1 },
        { "main-division-long", 8, 23, 70, 7, 10, 1 },
        { "main-multiplication-one-line", 4, 43, 7, 8, 56, 0 },
    };
    // These steps run only in run_program, after the loop has ended. They refer to test, an
    // element of cases, which is still alive then; a copy made in the loop would not be.
    for (const Case& test : cases) {
        then([&] {
            W_TYPE = test.type;
            // Seeded right before the choice, so no other random draw comes between them.
            UI_RANDOMIZE(test.seed);
            P_SELECTPROBLEM();
            EXPECT_EQ(W_FIRSTNUM, test.first) << test.name;
            EXPECT_EQ(W_SECONDNUM, test.second) << test.name;
            EXPECT_EQ(W_ANSWER, test.answer) << test.name;
            EXPECT_EQ(W_VERTICAL, test.vertical) << test.name;
            platform::invalidate(UI_WINDOWHANDLE(1));
        });
        then([&] {
            platform::Surface shot = platform::window_shot(UI_WINDOWHANDLE(1));
            // Saved before the comparison, so the picture is there to look at when it differs.
            save_png(shot, test.name);
            expect_golden(shot, test.name);
        });
    }
    run_program();
}
