/*
 * Drives the configure window through a started program, by keys, clicks and typed text, and
 * checks its pixels, its controls, the W_ globals behind it and the settings file. Tests that act
 * queue their steps with then, directly or through helpers such as press and type_into, and
 * run_program plays them in order; the others look at the freshly started program inside
 * while_running. A step sees what earlier steps left behind, and a local it captures by reference
 * must live until run_program returns. The range tests rest on one cycle: choosing a kind, OK or
 * Save takes the two fields back for the kind shown, and choosing a kind then fills them from the
 * range kept for the new one.
 */
#include "config/ConfigureWindow.h"
#include "config/Settings.h"
#include "drill/DrillState.h"
#include "drill/Generator.h"
#include "platform/window/ControlAccess.h"
#include "support/FileFaults.h"
#include "support/ProgramFixture.h"

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr Color GREY = rgb(192, 192, 192);
constexpr Color DARK_GREY = rgb(128, 128, 128);
constexpr Color WHITE = rgb(255, 255, 255);
constexpr Color BLACK = rgb(0, 0, 0);
constexpr Color BLUE = rgb(0, 0, 255);

// The configure window as a user meets it: Alt+C from the main window,
// clicks on its controls, text typed into its fields.
class ConfigureWindowTest : public ProgramTest {
protected:
    static Handle configure_window() { return UI_WINDOWHANDLE(2); }
    // Coordinates count from the corner of the inner area, as the places in the control table do,
    // so (0, 200) lies on the frame drawn inside the window.
    static Color at(int x, int y) { return get_pixel(UI_WINDOWDC(2), x, y); }
    // The id alone finds the control: the tests read 209 here while window 1 is the current one.
    static std::string field(uint16_t id) { return UI_GETTEXT(UI_FINDCONTROL(id)); }
    // Both ends are included and the ids come back in rising order, so the expected lists must be
    // written in that order too.
    static std::vector<uint16_t> checked_among(uint16_t first, uint16_t last)
    {
        std::vector<uint16_t> checked;
        for (uint16_t id = first; id <= last; ++id)
            if (UI_GETCHECK(id))
                checked.push_back(id);
        return checked;
    }
    // The order is minimum before maximum for addition, subtraction, multiplication and division;
    // DEFAULT_RANGES and the keys in settings_file follow the same order and must change with it.
    static std::vector<int16_t> ranges()
    {
        return { W_ADDMIN, W_ADDMAX, W_SUBMIN, W_SUBMAX, W_MULMIN, W_MULMAX, W_DIVMIN, W_DIVMAX };
    }
    // The right and bottom edges are left out. Only pixels of exactly this colour count, which is
    // why callers ask for more than some number of text pixels and not for an exact count.
    static int count_in(const Rect& area, Color color)
    {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                count += at(x, y) == color ? 1 : 0;
        return count;
    }

    void open_configure()
    {
        then([this] { backend().press_key('C', key::WITH_ALT); });
    }
    void press(uint16_t id)
    {
        then([this, id] { click_control(id); });
    }
    // A click into the field, Ctrl+A, then the new text over the old.
    void type_into(uint16_t id, const std::string& text)
    {
        // The step may run long after type_into has returned, so the id and the text are captured
        // by value.
        then([this, id, text] {
            click_control(id);
            backend().press_key('A', key::WITH_CONTROL);
            if (text.empty())
                backend().press_key(key::DELETE);
            else
                backend().type_text(text);
        });
    }
    // The selector has to come first: choosing a kind fills both fields, so bounds typed before it
    // would be overwritten, and would count for the kind shown until then.
    void enter_range(uint16_t selector, const std::string& minimum, const std::string& maximum)
    {
        press(selector);
        type_into(209, minimum);
        type_into(210, maximum);
    }
    // Puts the main window in front by a click on the strip of it that the
    // configure window leaves uncovered.
    void click_main_window()
    {
        // The place of the main window is looked up when the step runs, since the window need not
        // exist yet when the step is queued.
        then([this] {
            Rect main = window_rect(UI_WINDOWHANDLE(1));
            backend().click(main.left + 10, main.top + 150);
        });
    }

    // Where Save writes when the start found no settings file in the current directory.
    std::filesystem::path saved_path() { return folder().config() / "numbrio.ini"; }
    // Reads the file at the moment of the call, so within a run it belongs inside a step queued
    // after the Save.
    std::string saved_file() { return TempFolder::read(saved_path()); }

    // Builds the whole expected file, to be compared byte for byte. Bounds of 3, 12, ... with type
    // 15 give "AddMin=3", "AddMax=12" and so on, then an empty line and "Type=15". It takes at
    // most eight bounds, one for each key.
    static std::string settings_file(std::vector<int16_t> bounds, int16_t type)
    {
        const char* keys[] = { "AddMin", "AddMax", "SubMin", "SubMax", "MulMin", "MulMax", "DivMin", "DivMax" };
        std::string text = "[MinMaxValues]\r\n";
        for (size_t index = 0; index < bounds.size(); ++index)
            text += std::string(keys[index]) + "=" + std::to_string(bounds[index]) + "\r\n";
        return text + "\r\n[Operations]\r\nType=" + std::to_string(type) + "\r\n";
    }
};

const std::vector<int16_t> DEFAULT_RANGES { 0, 20, 0, 20, 0, 10, 0, 10 };

} // namespace

// ---- Opening ---------------------------------------------------------------

TEST_F(ConfigureWindowTest, OpensHiddenAndCentredOnScreensOfEverySize)
{
    struct Case {
        int screen_width, screen_height;
        Point corner;
    };
    // Half of what the 302 x 365 window leaves free, cut toward zero: (1024 - 302) / 2 = 361 and
    // (768 - 365) / 2 = 201. On a screen 4 pixels too small both ways the corner goes to -2, so
    // the window overhangs equally on all sides.
    const Case cases[] = {
        { 1024, 768, { 361, 201 } },
        { 640, 480, { 169, 57 } },
        { 301, 364, { 0, 0 } }, // (301 - 302) / 2 is cut toward zero
        { 298, 361, { -2, -2 } },
    };
    for (const Case& test : cases) {
        // The platform is started anew for each size, because the place is worked out from the
        // screen when the window is opened.
        start_platform(test.screen_width, test.screen_height);
        while_running([&] {
            SCOPED_TRACE(std::to_string(test.screen_width) + " x " + std::to_string(test.screen_height));
            EXPECT_EQ(window_rect(configure_window()), Rect::from_size(test.corner.x, test.corner.y, 302, 365));
            EXPECT_FALSE(is_window_visible(configure_window()));
            EXPECT_EQ(get_window_text(configure_window()), "Configure the Problems");
            uint32_t frame = get_window_style(configure_window());
            EXPECT_TRUE(frame & style::CAPTION);
            EXPECT_FALSE(frame & style::SYSTEM_MENU);
            EXPECT_FALSE(frame & style::MINIMIZE_BOX);
            // The inner area is 2 pixels narrower and 22 lower than the outer 302 x 365.
            EXPECT_EQ(W_XINNER2, 300);
            EXPECT_EQ(W_YINNER2, 343);
            // Window 2 exists by now, yet window 1 has to be the current one again once the start
            // is over.
            EXPECT_EQ(UI_CURRENTWINDOW(), 1);
            // Set through window 2 before the main window was opened, and
            // shared by it.
            EXPECT_EQ(GetClassWord(UI_WINDOWHANDLE(1), class_word::BACKGROUND),
                GetStockObject(stock::LIGHT_GRAY_BRUSH));
        });
    }
}

// Each control as the window's table says, made by the services: the
// platform's class and style for the services' ones, the "S" look of an
// owner-drawn button before its caption, the place in the inner area.
TEST_F(ConfigureWindowTest, HasItsFifteenControlsInOrderWithTheKindsOfTheSettingsChecked)
{
    // The file must be there before the program starts, as the boxes are set from it. Type adds up
    // 1, 2, 4 and 8 for the boxes 212 to 215, so 5 = 1 + 4 checks 212 and 214.
    TempFolder::write(folder().cwd() / "numbrio.ini", "[Operations]\r\nType=5\r\n");
    auto class_name = [](int16_t control_class) {
        if (control_class == UI_STATIC)
            return "static";
        return control_class == UI_BUTTON ? "button" : "edit";
    };
    // The bits of the platform's style that say what kind of control it is.
    auto kind = [](const ControlRow& row) -> std::pair<uint32_t, uint32_t> {
        // Each answer is a mask and the bits expected under it. Comparing the whole style would
        // also compare bits that say nothing about the kind of control.
        if (row.control_class == UI_STATIC)
            return { style::TEXT_ALIGN_MASK, row.style & UI_CENTERED ? style::TEXT_CENTER : style::TEXT_LEFT };
        // A field without a border expects 0 under the mask, so a border that should not be there
        // fails as well.
        if (row.control_class == UI_EDIT)
            return { style::EDIT_BORDER, row.style & UI_BORDERED ? style::EDIT_BORDER : 0 };
        // Asked before the radio and check box styles, as a button has just one kind under the
        // mask and owner-drawn wins.
        if (row.style & UI_OWNERDRAWN)
            return { style::BUTTON_KIND_MASK, style::OWNER_DRAWN };
        return { style::BUTTON_KIND_MASK, row.style & UI_AUTORADIO ? style::RADIO_BUTTON : style::CHECK_BOX };
    };
    while_running([&] {
        const std::vector<Handle>& children = get_children(configure_window());
        // The loop uses the index of a child to pick its row in the table, so a wrong count must
        // stop the check here, before a row past the end is read.
        ASSERT_EQ(children.size(), 15u);
        Rect inner = client_rect_on_screen(configure_window());
        for (size_t index = 0; index < children.size(); ++index) {
            const ControlRow& row = CONFIGURE_CONTROLS[index];
            Handle child = children[index];
            SCOPED_TRACE(row.id);
            EXPECT_EQ(GetDlgCtrlID(child), row.id);
            EXPECT_EQ(window_of(child)->window_class->name, class_name(row.control_class));
            uint32_t bits = get_window_style(child);
            auto [mask, expected] = kind(row);
            EXPECT_EQ(bits & mask, expected);
            EXPECT_EQ((bits & style::GROUP) != 0, (row.style & UI_GROUPSTART) != 0);
            // Tab reaches every control but the labels.
            EXPECT_EQ((bits & style::TAB_STOP) != 0, row.control_class != UI_STATIC);
            EXPECT_EQ(get_window_text(child), std::string(row.style & UI_OWNERDRAWN ? "S" : "") + row.text);
            // Window places are on the screen and the table's are in the inner area; moving the
            // rectangle back by the inner corner makes the two comparable.
            EXPECT_EQ(window_rect(child).translated(-inner.left, -inner.top),
                Rect::from_size(row.left, row.top, row.width, row.height));
        }
        EXPECT_EQ(W_HMIN, UI_FINDCONTROL(209));
        EXPECT_EQ(W_HMAX, UI_FINDCONTROL(210));
        EXPECT_EQ(checked_among(212, 215), (std::vector<uint16_t> { 212, 214 }));
        EXPECT_TRUE(checked_among(201, 204).empty());
        // Zero stands for no kind shown, which agrees with none of the four selectors being
        // checked.
        EXPECT_EQ(W_OLDCHOICE, 0);
    });
}

// ---- Showing and drawing ----------------------------------------------------

TEST_F(ConfigureWindowTest, ConfigureShowsItBesideTheMainWindowDrawnWithItsFramesAndCaptions)
{
    open_configure();
    then([&] {
        EXPECT_TRUE(is_window_visible(configure_window()));
        EXPECT_TRUE(is_window_visible(UI_WINDOWHANDLE(1)));
        EXPECT_EQ(active_window(), configure_window());
        // Its redraw makes window 2 current only while it lasts.
        EXPECT_EQ(UI_CURRENTWINDOW(), 1);

        // The sides are given where the white line runs; the dark line lies one pixel before it.
        // The left side of "kinds" is thus dark at x = 9 and white at x = 10.
        struct Groove {
            const char* name;
            int left, top, right, bottom;
        };
        const Groove grooves[] = {
            { "kinds", 10, 20, 290, 110 },
            { "ranges", 10, 130, 290, 270 },
            { "buttons", 10, 280, 290, 330 },
        };
        for (const Groove& groove : grooves) {
            SCOPED_TRACE(groove.name);
            // Half way down, the sides are read clear of the corners, where lines meet. For
            // "kinds" that is y = 65.
            int middle_y = (groove.top + groove.bottom) / 2;
            EXPECT_EQ(at(groove.left - 1, middle_y), DARK_GREY);
            EXPECT_EQ(at(groove.left, middle_y), WHITE);
            EXPECT_EQ(at(groove.right - 1, middle_y), DARK_GREY);
            EXPECT_EQ(at(groove.right, middle_y), WHITE);
            // The top line is read at x = 285, to the right of the captions but still inside the
            // frame, which ends at 290.
            EXPECT_EQ(at(285, groove.top - 1), DARK_GREY);
            EXPECT_EQ(at(285, groove.top), WHITE);
            EXPECT_EQ(at(285, groove.bottom - 1), DARK_GREY);
            EXPECT_EQ(at(285, groove.bottom), WHITE);
        }
        // The captions stand on grey bands that cover the frames' top lines.
        EXPECT_EQ(at(22, 19), GREY);
        // Rows 19 and 20 are the dark and white top lines of the first frame further right, so
        // grey at this place shows that the band covers both.
        EXPECT_EQ(at(22, 20), GREY);
        EXPECT_EQ(at(22, 129), GREY);
        EXPECT_GT(count_in({ 20, 10, 280, 30 }, BLACK), 100) << "Include these Problems";
        EXPECT_EQ(count_in({ 20, 10, 280, 30 }, BLUE), 0);
        // The area ends at y = 131, above the range selectors, whose labels are blue too and would
        // otherwise be counted.
        EXPECT_GT(count_in({ 20, 120, 200, 131 }, BLUE), 50) << "Set the Ranges";
        // The frame of the inner area; its white sides fall outside.
        EXPECT_EQ(at(0, 200), DARK_GREY);
        EXPECT_EQ(at(1, 200), WHITE);
        // Column 299 and row 342 are the last of the 300 x 343 inner area, so just the dark half
        // of the groove is left to see there.
        EXPECT_EQ(at(299, 200), DARK_GREY);
        EXPECT_EQ(at(150, 342), DARK_GREY);
        EXPECT_EQ(at(150, 275), GREY) << "the background between the frames";
    });
    run_program();
}

TEST_F(ConfigureWindowTest, ControlsTakeTheirColoursFromTheProgram)
{
    open_configure();
    // Choosing addition puts its minimum into the field; without it the field would be empty and
    // the last count below would find no digit.
    press(201);
    then([&] {
        // Range selectors: blue labels on grey.
        EXPECT_GT(count_in({ 40, 145, 170, 165 }, BLUE), 20);
        EXPECT_EQ(at(165, 142), GREY);
        // Check boxes and labels: black on grey.
        EXPECT_GT(count_in({ 40, 40, 135, 60 }, BLACK), 20);
        EXPECT_EQ(count_in({ 40, 40, 135, 60 }, BLUE), 0);
        EXPECT_EQ(at(132, 37), GREY);
        EXPECT_EQ(at(182, 142), GREY);
        EXPECT_GT(count_in({ 180, 140, 280, 160 }, BLACK), 20) << "Minimum";
        // The fields keep the default white.
        EXPECT_EQ(at(270, 175), WHITE);
        EXPECT_EQ(at(270, 245), WHITE);
        EXPECT_GT(count_in({ 182, 162, 278, 188 }, BLACK), 5) << "the 0 of the Minimum field";
    });
    run_program();
}

TEST_F(ConfigureWindowTest, GoldenScreenshotWithAdditionChosen)
{
    open_configure();
    press(201);
    then([&] {
        // Makes sure the chosen range has reached the field before the picture is taken, so that a
        // wrong state is told apart from wrong drawing.
        EXPECT_EQ(field(209), "0");
        Surface shot = window_shot(configure_window());
        save_png(shot, "configure-add-chosen");
        expect_golden(shot, "configure-add-chosen");
        // This picture of the whole screen is just kept to be looked at; it is compared with
        // nothing.
        save_png(screenshot(), "configure-over-main");
    });
    run_program();
}

// ---- Ranges ------------------------------------------------------------------

TEST_F(ConfigureWindowTest, AdditionRightAfterStartUpShowsItsRangeAndTakesNothingBack)
{
    open_configure();
    // With no kind shown the 77 belongs to no range. The click on addition must drop it and not
    // store it as the minimum.
    type_into(209, "77"); // no kind is shown yet
    press(201);
    then([&] {
        EXPECT_EQ(field(209), "0");
        EXPECT_EQ(field(210), "20");
        EXPECT_EQ(ranges(), DEFAULT_RANGES);
        EXPECT_EQ(checked_among(201, 204), (std::vector<uint16_t> { 201 }));
        EXPECT_EQ(W_OLDCHOICE, 1);
    });
    run_program();
}

TEST_F(ConfigureWindowTest, AnotherKindTakesTheFieldsBackInOrder)
{
    open_configure();
    enter_range(201, "30", "5");
    // Choosing subtraction first stores 30 and 5 for addition, swapped into 5 and 30, and then
    // shows the range of subtraction.
    press(202);
    then([&] {
        EXPECT_EQ(W_ADDMIN, 5);
        EXPECT_EQ(W_ADDMAX, 30);
        EXPECT_EQ(field(209), "0");
        EXPECT_EQ(field(210), "20");
        EXPECT_EQ(checked_among(201, 204), (std::vector<uint16_t> { 202 }));
    });
    // Going back takes the untouched 0 and 20 in for subtraction, so that range must come out of
    // the round trip unchanged.
    press(201);
    then([&] {
        EXPECT_EQ(field(209), "5");
        EXPECT_EQ(field(210), "30");
        EXPECT_EQ(W_SUBMIN, 0);
        EXPECT_EQ(W_SUBMAX, 20);
    });
    run_program();
}

// Choosing the kind shown again takes the fields back and shows what was kept.
TEST_F(ConfigureWindowTest, TypedTextIsReadOrderedAndLimited)
{
    struct Case {
        uint16_t selector;
        const char* minimum;
        const char* maximum;
        const char* shown_minimum;
        const char* shown_maximum;
    };
    // Reading stops at the first character that does not belong to the number, and an empty field
    // counts as 0. Fractions are cut toward zero, so -7.9 gives -7. $ and &H start hexadecimal and
    // % binary digits: $FF is 255, &H1F is 31, %101 is 5. For 181 the square is 32761, within 16
    // bits; 182 squared, 33124, is not.
    const Case cases[] = {
        { 201, "30", "5", "5", "30" },
        { 202, "12abc", "", "0", "12" },
        { 203, "3.7", "-7.9", "-7", "3" },
        { 204, " +4", "$FF", "4", "181" },           // the largest divisor that fits
        { 201, "99999", "-1E400", "-16379", "16379" }, // limited to 16 bits, then to the sums that fit
        { 203, "&H1F", "%101", "5", "31" },
    };
    open_configure();
    for (const Case& test : cases) {
        enter_range(test.selector, test.minimum, test.maximum);
        // The second click on the same selector stores the typed text and fills the fields again,
        // so what they show is the value after reading, ordering and limiting.
        press(test.selector);
        then([&] {
            SCOPED_TRACE(std::string(test.minimum) + " / " + test.maximum);
            EXPECT_EQ(field(209), test.shown_minimum);
            EXPECT_EQ(field(210), test.shown_maximum);
        });
    }
    then([&] {
        // The fifth and sixth cases have replaced what the first and third stored for addition and
        // multiplication; the ranges of subtraction and division come from the second and fourth.
        EXPECT_EQ(ranges(), (std::vector<int16_t> { -16379, 16379, 0, 12, 5, 31, 4, 181 }));
    });
    run_program();
}

// ---- Kinds -------------------------------------------------------------------

TEST_F(ConfigureWindowTest, ClearingTheLastKindLeavesAdditionChecked)
{
    open_configure();
    // From 15 the boxes take away 1, 2, 4 and then 8. The last click would leave 0, which is not
    // allowed, so the type becomes 1.
    const std::pair<uint16_t, int16_t> steps[] = { { 212, 14 }, { 213, 12 }, { 214, 8 }, { 215, 1 } };
    for (auto [box, type] : steps) {
        press(box);
        // The loop's own variables are gone by the time the step runs, so box and type are copied
        // into it.
        then([&, box = box, type = type] {
            SCOPED_TRACE(box);
            EXPECT_EQ(W_TYPE, type);
            // A click on a box hands the focus on to the window, so the box does not keep it.
            EXPECT_EQ(get_focus(), configure_window());
        });
    }
    // The fallback shows in the boxes as well: 212 is checked again though the click was on 215.
    then([&] { EXPECT_EQ(checked_among(212, 215), (std::vector<uint16_t> { 212 })); });
    press(214);
    then([&] { EXPECT_EQ(W_TYPE, 5); });
    run_program();
}

// The box of division stays checked while the settings drop division; the
// next click on a box brings it back, the next take-back drops it again.
TEST_F(ConfigureWindowTest, DivisionAloneWithAMaximumOfZeroFallsBackToAddition)
{
    open_configure();
    press(212);
    press(213);
    press(214);
    then([&] { EXPECT_EQ(W_TYPE, 8); });
    enter_range(204, "0", "0");
    // Choosing addition takes 0 and 0 in for division. That range has no divisor but zero, so the
    // 8 is dropped from the type, and the 0 left over becomes 1.
    press(201);
    then([&] {
        EXPECT_EQ(W_DIVMAX, 0);
        EXPECT_EQ(W_TYPE, 1);
        EXPECT_EQ(checked_among(212, 215), (std::vector<uint16_t> { 215 }));
    });
    press(213);
    // The type is worked out from the boxes again: 2 for the one just checked and 8 for division,
    // whose box never lost its check.
    then([&] { EXPECT_EQ(W_TYPE, 10); });
    press(202);
    then([&] { EXPECT_EQ(W_TYPE, 2); });
    run_program();
}

// ---- OK, Help and Save -----------------------------------------------------------

TEST_F(ConfigureWindowTest, OkWithNoKindChosenTakesNothingAndHidesTheWindow)
{
    open_configure();
    type_into(209, "99");
    type_into(210, "1");
    press(207);
    then([&] {
        EXPECT_FALSE(is_window_visible(configure_window()));
        EXPECT_EQ(ranges(), DEFAULT_RANGES);
        // OK empties the fields even when it stores nothing, so the 99 and 1 cannot turn up at the
        // next showing.
        EXPECT_EQ(field(209), "");
        EXPECT_EQ(field(210), "");
        EXPECT_EQ(UI_CURRENTWINDOW(), 1);
        EXPECT_EQ(active_window(), UI_WINDOWHANDLE(1));
        // OK keeps changes in memory at most; writing the file is left to Save.
        EXPECT_FALSE(std::filesystem::exists(saved_path()));
    });
    run_program();
}

TEST_F(ConfigureWindowTest, OkTakesTheShownKindBackAndShowingAgainFindsItEmpty)
{
    open_configure();
    press(213);
    enter_range(203, "9", "2");
    press(207);
    then([&] {
        EXPECT_FALSE(is_window_visible(configure_window()));
        EXPECT_EQ(W_MULMIN, 2);
        EXPECT_EQ(W_MULMAX, 9);
        // The kind shown is forgotten on OK, so a later click on a selector has no old fields to
        // take in.
        EXPECT_EQ(W_OLDCHOICE, 0);
        EXPECT_TRUE(checked_among(201, 204).empty());
    });
    open_configure();
    then([&] {
        EXPECT_TRUE(is_window_visible(configure_window()));
        EXPECT_EQ(field(209), "");
        EXPECT_EQ(field(210), "");
        EXPECT_EQ(checked_among(212, 215), (std::vector<uint16_t> { 212, 214, 215 }));
        // The choice of kinds outlives the hiding, unlike the range shown: 15 less the 2 of box
        // 213 is 13.
        EXPECT_EQ(W_TYPE, 13);
    });
    run_program();
}

// A hidden window keeps no pixels of its own; showing it again draws it
// whole. Only the focus differs: OK, just pressed, keeps it.
TEST_F(ConfigureWindowTest, ShownAgainItLooksAsItDidTheFirstTime)
{
    // Declared outside the steps, as one step fills it and a later one compares with it.
    Surface first;
    open_configure();
    then([&] { first = window_shot(configure_window()); });
    press(207);
    open_configure();
    then([&] {
        Surface again = window_shot(configure_window());
        // The loop below walks both pictures by the size of the first, so the sizes must agree
        // before it starts.
        ASSERT_EQ(again.width(), first.width());
        ASSERT_EQ(again.height(), first.height());
        Rect outer = window_rect(configure_window());
        // The picture starts at the outer corner of the window, so the button's rectangle is moved
        // from the screen to that corner before its pixels are left out.
        Rect ok = window_rect(UI_FINDCONTROL(207)).translated(-outer.left, -outer.top);
        int differing = 0;
        for (int y = 0; y < first.height(); ++y)
            for (int x = 0; x < first.width(); ++x)
                if (!ok.contains({ x, y }))
                    differing += again.pixel(x, y) != first.pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0);
        // Two blank pictures would also be equal; this makes sure there was something to compare.
        EXPECT_GT(count_in({ 10, 20, 290, 110 }, DARK_GREY), 100) << "the frames are drawn";
    });
    run_program();
}

TEST_F(ConfigureWindowTest, HelpExplainsTheWindowEachTimeItIsPressed)
{
    std::vector<std::string> texts;
    auto read_and_close = [&] {
        if (texts.empty())
            save_png(screenshot(), "configure-help");
        // The text of the box is its child with control id 0; its button has another id and is
        // passed over.
        for (Handle child : get_children(active_window()))
            if (GetDlgCtrlID(child) == 0)
                texts.push_back(get_window_text(child));
        backend().press_key(key::ENTER);
    };
    open_configure();
    press(208);
    then(read_and_close);
    // A click between the two helps shows that the configure window takes input again once the box
    // is closed.
    press(212);
    press(208);
    then(read_and_close);
    then([&] {
        EXPECT_TRUE(is_window_visible(configure_window()));
        EXPECT_EQ(W_DUMMY, 1);
    });
    run_program();
    const std::string expected = "Pick at least 1 of the 4 problem types to test\r\n\r\n"
                                 "To change a problem type's range,\r\nselect that type to display the ranges,\r\n"
                                 "then edit the minimum and maximum values\r\n\r\n"
                                 "Press Save to save the settings\r\n\r\nPress OK when you are done\r\n\r\n";
    EXPECT_EQ(texts, (std::vector<std::string> { expected, expected }));
}

// Save once wrote only what another kind or OK had taken back: 3 and 12
// typed for addition were saved as 0 and 20, without a word.
TEST_F(ConfigureWindowTest, SaveTakesWhatWasJustTypedBackFirst)
{
    open_configure();
    enter_range(201, "3", "12");
    press(211);
    then([&] {
        // The type is 15 because no box was touched, so all four kinds are still chosen.
        EXPECT_EQ(saved_file(), settings_file({ 3, 12, 0, 20, 0, 10, 0, 10 }, 15));
        EXPECT_EQ(ranges(), (std::vector<int16_t> { 3, 12, 0, 20, 0, 10, 0, 10 }));
        EXPECT_TRUE(is_window_visible(configure_window()));
        // Unlike OK, Save leaves the kind shown and its fields in place, so the edits that follow
        // still belong to addition.
        EXPECT_EQ(field(209), "3");
        EXPECT_EQ(checked_among(201, 204), (std::vector<uint16_t> { 201 }));
    });
    // Reversed bounds are put in order on the way, as choosing a kind does;
    // the fields keep what was typed.
    type_into(209, "30");
    type_into(210, "5");
    press(211);
    then([&] {
        EXPECT_EQ(saved_file(), settings_file({ 5, 30, 0, 20, 0, 10, 0, 10 }, 15));
        EXPECT_EQ(field(209), "30");
    });
    // With no kind shown, Save takes nothing from the fields.
    press(207);
    type_into(210, "99");
    then([this] { backend().press_key('C', key::WITH_ALT); });
    press(211);
    then([&] { EXPECT_EQ(saved_file(), settings_file({ 5, 30, 0, 20, 0, 10, 0, 10 }, 15)); });
    run_program();
}

// A Save the disk refuses says so, with the file and the system's reason,
// and leaves the file as it was and the typed range in memory; the next
// Save writes it. Such a Save once said nothing, as if it had worked.
TEST_F(ConfigureWindowTest, ASaveThatFailsSaysWhyAndKeepsTheFile)
{
    // A settings file in the current directory is the one read and the one Save writes to, so the
    // folder used by saved_path plays no part here.
    std::filesystem::path file = folder().cwd() / "numbrio.ini";
    const std::string old_file = settings_file(DEFAULT_RANGES, 15);
    TempFolder::write(file, old_file);
    FileFaults faulty("numbrio.ini");
    faulty.fail(FileCall::rename, EIO, 0);
    // Optional, so that the faults can be switched on and off between steps of one run. It is
    // declared after faulty and so is destroyed before it.
    std::optional<FileOpsOverride> failing;
    open_configure();
    enter_range(201, "3", "12");
    then([&] { failing.emplace(faulty); });
    press(211);
    then([&] {
        Handle box = active_window();
        // Without a box the active window would be the configure window, and the text would be
        // gathered from the wrong children.
        ASSERT_NE(box, configure_window()) << "a box says the settings were not saved";
        save_png(screenshot(), "configure-save-failed");
        std::string text;
        for (Handle child : get_children(box))
            if (GetDlgCtrlID(child) == 0)
                text = get_window_text(child);
        std::string said = "The settings were not saved in\r\n" + file.string();
        EXPECT_EQ(text, said + "\r\n\r\nInput/output error\r\n\r\nThe file was left as it was.\r\n\r\n");
        backend().press_key(key::ENTER);
    });
    then([&] {
        EXPECT_EQ(active_window(), configure_window());
        EXPECT_EQ(TempFolder::read(file), old_file);
        EXPECT_EQ(ranges(), (std::vector<int16_t> { 3, 12, 0, 20, 0, 10, 0, 10 }));
        // One Save tries the rename once and does not repeat it after the failure.
        EXPECT_EQ(faulty.calls(FileCall::rename), 1);
        // The faults must be lifted here, before the next press of Save, which is expected to
        // succeed.
        failing.reset();
    });
    press(211);
    then([&] { EXPECT_EQ(TempFolder::read(file), settings_file({ 3, 12, 0, 20, 0, 10, 0, 10 }, 15)); });
    run_program();
}

TEST_F(ConfigureWindowTest, SavedSettingsAreWhatTheNextStartReadsAndDraws)
{
    open_configure();
    press(213);
    press(214);
    press(215);
    // With minimum and maximum equal, a problem can only be 100 + 100, which makes the next start
    // predictable despite random numbers.
    enter_range(201, "100", "100");
    enter_range(204, "-5", "-3");
    press(201);
    press(211);
    run_program();
    EXPECT_EQ(saved_file(), settings_file({ 100, 100, 0, 20, 0, 10, -5, -3 }, 1));

    // The second start reads the file the first run left behind, so run_program must have ended
    // and the temporary folder must still be the same.
    start_platform(1024, 768);
    while_running([&] {
        EXPECT_EQ(ranges(), (std::vector<int16_t> { 100, 100, 0, 20, 0, 10, -5, -3 }));
        EXPECT_EQ(W_TYPE, 1);
        EXPECT_EQ(checked_among(212, 215), (std::vector<uint16_t> { 212 }));
        EXPECT_EQ(W_OPERATION, 1);
        EXPECT_EQ(W_FIRSTNUM, 100);
        EXPECT_EQ(W_SECONDNUM, 100);
        int showing_answer = 0;
        // The answer buttons are owner-drawn, so their text carries the "S" before the number. The
        // sum, 200, must stand on exactly one of the five.
        for (uint16_t id = 102; id <= 106; ++id)
            showing_answer += UI_GETTEXT(UI_FINDCONTROL(id)) == "S200" ? 1 : 0;
        EXPECT_EQ(showing_answer, 1);
    });
}

// ---- Beside the drill ----------------------------------------------------------

TEST_F(ConfigureWindowTest, TheDrillGoesOnWhileItIsShownAndFollowsTheNewRanges)
{
    open_configure();
    press(213);
    press(214);
    press(215);
    // Addition is the only kind left by now, so this range makes any problem drawn afterwards 7 +
    // 7 = 14.
    enter_range(201, "7", "7");
    press(202); // takes the addition range back; the window stays
    // The answer buttons and the Enter that follows belong to the main window, so it has to be in
    // front first.
    click_main_window();
    press(102);
    then([this] { backend().press_key(key::ENTER); });
    then([&] {
        EXPECT_TRUE(is_window_visible(configure_window()));
        // The problem on show at the start was drawn from the old settings; the new range can be
        // seen from the second one on.
        EXPECT_EQ(W_PROBLEM, 2);
        EXPECT_EQ(W_OPERATION, 1);
        EXPECT_EQ(W_FIRSTNUM, 7);
        EXPECT_EQ(W_SECONDNUM, 7);
        EXPECT_EQ(W_ANSWER, 14);
        EXPECT_EQ(UI_CURRENTWINDOW(), 1);
        EXPECT_EQ(field(209), "0") << "the subtraction range stays shown";
    });
    // Configure again brings the window to the front as it was.
    then([this] { backend().press_key('C', key::WITH_ALT); });
    // The window was covered but never hidden by OK, so the kind shown and its fields are still
    // there.
    then([&] {
        EXPECT_EQ(active_window(), configure_window());
        EXPECT_EQ(checked_among(201, 204), (std::vector<uint16_t> { 202 }));
        EXPECT_EQ(field(210), "20");
    });
    run_program();
}
