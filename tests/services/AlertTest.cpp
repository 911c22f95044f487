#include "platform/controls/Controls.h"
#include "support/ProgramFixture.h"

#include <algorithm>
#include <vector>

using namespace platform;

// The alert box as its user meets it: opened by a call of the services, then
// looked at and answered from the idle hook, which runs while the box waits
// for input. The system font gives bx = 8 and by = 16 throughout.

namespace {

// The background of the box: a pixel of another colour has been drawn on.
constexpr Color GREY = rgb(192, 192, 192);

class AlertTest : public ProgramTest {
protected:
    // The places in the tests rest on these two font sizes. A fatal failure here keeps the test
    // body from running, so another font gives one clear message and not a long list of wrong
    // numbers.
    void SetUp() override
    {
        ProgramTest::SetUp();
        Font::Metrics font = Platform::current().system_font()->metrics();
        ASSERT_EQ(font.average_char_width, 8);
        ASSERT_EQ(font.height, 16);
    }

    // Shows an alert and gives what it returned; the test's steps act as the user.
    int16_t alert(int16_t icon, std::string_view text, int16_t default_button, std::string_view buttons)
    {
        int16_t result = 0;
        // UI_ALERT is called inside run so that the queued steps can act while it waits. run
        // returns a value of its own, so the button's number comes out through the captured
        // variable.
        EXPECT_EQ(run([&] { result = UI_ALERT(icon, text, default_button, buttons); }), -1000);
        return result;
    }

    // The box is the topmost window and the active one while it is open.
    static Handle box() { return active_window(); }
    // Looks in whatever window is active, so it finds the box's controls only while the box is
    // open. The tests read a result of 0 as "no such control".
    static Handle control(uint16_t id) { return get_dialog_item(box(), id); }

    // A control's place in the box's inner coordinates.
    static Rect place_of(Handle child)
    {
        // Both rectangles are on the screen. Taking away the corner of the parent's inner area
        // leaves a place that does not depend on where the box stands.
        Rect inner = client_rect_on_screen(get_parent(child));
        return window_rect(child).translated(-inner.left, -inner.top);
    }

    void press_keys(const std::vector<std::pair<uint16_t, Param>>& keys)
    {
        for (auto [code, modifiers] : keys)
            backend().press_key(code, modifiers);
    }

    // Polls until nothing is left and gives the events seen.
    std::vector<std::array<int32_t, 21>> drain()
    {
        std::vector<std::array<int32_t, 21>> events;
        // The limit of 100 polls ends the loop even if events never stop coming.
        for (int guard = 0; guard < 100; ++guard) {
            UI_POLLEVENT();
            // An empty poll is not enough to stop: a redraw may still be pending, and it would
            // turn up in a later drain.
            if (UI_EVENT[1] == EV_NONE && UI_EVENT[11] == 0 && UI_FIRSTPENDING() < 0)
                break;
            // push_back copies the array, which is needed because the next poll fills UI_EVENT
            // again.
            events.push_back(UI_EVENT);
        }
        return events;
    }

    static int count_kind(const std::vector<std::array<int32_t, 21>>& events, int32_t kind, int32_t window)
    {
        int count = 0;
        for (const auto& event : events)
            count += event[1] == kind && event[14] == window ? 1 : 0;
        return count;
    }

    void open_window_one()
    {
        UI_OPENWINDOW(1, 10, 10, 200, 150);
        UI_SETWINDOWSTYLE(1, true, true, true);
        UI_CREATECONTROL("S7", 104, UI_BUTTON, UI_OWNERDRAWN, 20, 20, 70, 32);
        // Throws away the events of opening the window, so that a later drain holds only what the
        // test itself caused.
        drain();
    }

    // The area is in the picture's own coordinates, frame included, and its right and bottom edges
    // are left out.
    static int count_not_grey(const Surface& shot, const Rect& area)
    {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                count += shot.pixel(x, y) == GREY ? 0 : 1;
        return count;
    }
};

} // namespace

// Captions of 3, 2 and 6 characters: c = 8, three buttons 64 wide, 72 apart,
// the row R = 29 bx = 232. Without an icon W = 232 + 20; with one I = 48,
// C = 280 / 8 = 35 and W = 35 bx + 48 + 20 = 348. H = (L + 4) by, at least
// 3 by + 32 + 12 = 92 with the icon.
TEST_F(AlertTest, LayoutFollowsTheLinesAndTheIcon)
{
    struct Case {
        const char* name;
        int16_t icon;
        const char* text;
        Rect outer;      // on the screen
        Rect text_place; // in the box's inner coordinates
        int first_left;
        int button_top;
    };
    // Traced for "one line": 17 characters and 2 for the line break at the end make 19 * 8 wide.
    // The box is centred on 1024 by 768, so its corner is (1024 - 252) / 2 = 386 and (768 - 80) /
    // 2 = 344. The buttons take 2 * 72 + 64 = 208 of the 244 inside the frame, which leaves 18 on
    // each side. With the icon the same sum is (340 - 208) / 2 = 66.
    const Case cases[] = {
        { "one line", 0, "Save the changes?", Rect::from_size(386, 344, 252, 80), Rect::from_size(4, 8, 19 * 8, 16),
            18, 40 },
        { "two lines", 0, "Save the changes|before leaving?", Rect::from_size(386, 336, 252, 96),
            Rect::from_size(4, 8, 35 * 8, 32), 18, 48 },
        { "three lines", 0, "Save the changes|before leaving?|", Rect::from_size(386, 328, 252, 112),
            Rect::from_size(4, 8, 37 * 8, 48), 18, 64 },
        { "one line, icon", 4, "Save the changes?", Rect::from_size(338, 338, 348, 92),
            Rect::from_size(52, 8, 19 * 8, 16), 66, 40 },
        { "two lines, icon", 4, "Save the changes|before leaving?", Rect::from_size(338, 336, 348, 96),
            Rect::from_size(52, 8, 35 * 8, 32), 66, 48 },
        { "three lines, icon", 4, "Save the changes|before leaving?|", Rect::from_size(338, 328, 348, 112),
            Rect::from_size(52, 8, 37 * 8, 48), 66, 64 },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Handle shown = 0;
        then([&] {
            // Kept for after the call, when box() would give another window.
            shown = box();
            EXPECT_EQ(window_rect(box()), test.outer);
            EXPECT_EQ(place_of(control(0)), test.text_place);
            for (uint16_t id = 1; id <= 3; ++id)
                EXPECT_EQ(place_of(control(id)), Rect::from_size(test.first_left + (id - 1) * 72, test.button_top, 64, 24))
                    << "button " << id;
            EXPECT_EQ(get_window_text(control(3)), "Cancel");
            EXPECT_EQ(control(4), 0);
            // The focus starts on the default button, which is why Enter alone gives 2.
            EXPECT_EQ(get_focus(), control(2));
            backend().press_key(key::ENTER);
        });
        EXPECT_EQ(alert(test.icon, test.text, 2, "Yes|No|Cancel"), 2);
        EXPECT_FALSE(is_window(shown)) << "the box is gone";
    }
}

// Three lines, the third empty; c = 6 and one button under the text:
// C = max(10, 120 / 8) = 15, W = 15 bx + 48 + 20 = 188, X = (188 - 56) / 2.
TEST_F(AlertTest, VeryGoodAlertShowsIconTextAndOneCentredButton)
{
    then([] {
        EXPECT_EQ(window_rect(box()).width(), 188);
        // Three lines, the empty one included: (3 + 4) * 16 = 112.
        EXPECT_EQ(window_rect(box()).height(), 112);
        EXPECT_EQ(place_of(control(1)), Rect::from_size(66, 64, 48, 24));
        // The spaces around OK are kept and counted: 4 characters and 2 more make the width of 6 *
        // 8 = 48.
        EXPECT_EQ(get_window_text(control(1)), " OK ");
        EXPECT_EQ(control(2), 0);

        Surface shot = window_shot(box());
        save_png(shot, "alert-very-good");
        // Inner (0, 0) lies at (4, 4) of the dialog frame.
        EXPECT_EQ(shot.pixel(5, 5), GREY);
        Rect icon = Rect::from_size(4 + 12, 4 + 14, 32, 32);
        // The limit is loose on purpose: it shows that something was drawn, not which picture.
        EXPECT_GT(count_not_grey(shot, icon), 100);
        EXPECT_GT(count_not_grey(shot, Rect::from_size(4 + 52, 4 + 8, 100, 16)), 20) << "first line";
        // The third line starts two lines of 16 below the text's top of 8, so at 40.
        EXPECT_EQ(count_not_grey(shot, Rect::from_size(4 + 52, 4 + 40, 120, 16)), 0)
            << "the empty third line stands on the grey";
        // Asks for the whole box to be painted again with its background wiped. The picture is
        // taken in the next step, once the redraw has had its turn.
        invalidate(box(), nullptr, true);
    });
    then([this] {
        Surface shot = window_shot(box());
        EXPECT_GT(count_not_grey(shot, Rect::from_size(4 + 12, 4 + 14, 32, 32)), 100) << "icon drawn again";
        backend().press_key(key::SPACE);
    });
    EXPECT_EQ(alert(1, "Very Good!|7 + 5 = 12|", 1, " OK "), 1);
}

// Sizes count characters: the division sign's two bytes are one character,
// and a Cyrillic text of the same length takes the same box.
TEST_F(AlertTest, SizesCountCharactersNotBytes)
{
    struct Case {
        const char* name;
        const char* text;
        const char* caption;
    };
    // The Cyrillic line has 12 characters and is filled up with 9 spaces to the 21 of the English
    // one. Its letters take two bytes each, so a width counted in bytes would come out larger.
    const Case cases[] = {
        { "ASCII", "Sorry, that is wrong!||12 / 3 = 4|", " OK " },
        { "the division sign", "Sorry, that is wrong!||12 \xC3\xB7 3 = 4|", " OK " },
        { "Cyrillic", "\xD0\x9E\xD0\xB9, \xD0\xBD\xD0\xB5\xD0\xB2\xD0\xB5\xD1\x80\xD0\xBD\xD0\xBE!"
                      "         ||12 \xC3\xB7 3 = 4|",
            " \xD0\x9E\xD0\x9A " },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        then([this] {
            EXPECT_EQ(window_rect(box()).width(), 21 * 8 + 48 + 20);
            // 21 and 10 characters of text, and four line breaks of two characters each: three
            // from the bars and one from the end.
            EXPECT_EQ(place_of(control(0)).width(), (21 + 10 + 4 * 2) * 8);
            EXPECT_EQ(place_of(control(1)).width(), 6 * 8);
            backend().press_key(key::ENTER);
        });
        EXPECT_EQ(alert(3, test.text, 1, test.caption), 1);
    }
}

// The Help text: a tab moves to the next multiple of 8 bx = 64, so the four
// descriptions start together at 128 past the text's left edge.
TEST_F(AlertTest, TabsLineUpTheHelpText)
{
    then([this] {
        Surface shot = window_shot(box());
        save_png(shot, "alert-help");
        // Inner coordinates become those of the picture by adding the 4 pixels of the frame.
        Rect text = place_of(control(0)).translated(4, 4);
        for (int line = 5; line <= 8; ++line) {
            int top = text.top + line * 16;
            int first_dark = -1;
            // Goes column by column from the left and stops after the first column with a drawn
            // pixel. It starts at 100, behind the longest menu word, so only the description can
            // be found.
            for (int x = text.left + 100; x < text.left + 160 && first_dark < 0; ++x)
                for (int y = top; y < top + 16; ++y)
                    if (shot.pixel(x, y) != GREY)
                        first_dark = x;
            // Two pixels are allowed because a letter need not begin in the first column of its
            // cell. With nothing found the value is still -1, and the check fails.
            EXPECT_NEAR(first_dark, text.left + 128, 2) << "line " << line;
        }
        backend().press_key(key::ENTER);
    });
    EXPECT_EQ(alert(4,
                  "Press 1 of the 5 choices to the right|of the problem for your answer||Menu Options||"
                  "Quit\t\tQuit the program|Configure\tChange the problems|About\t\tAuthor information|"
                  "Help\t\tThis window|",
                  1, " OK "),
        1);
}

// "|" and the end become line breaks (two characters each in the control's
// width), a backslash makes the next character plain, and only the first
// 1000 characters count.
TEST_F(AlertTest, TextIsConvertedIntoLines)
{
    struct Case {
        std::string text;
        std::string shown;
        int lines;
    };
    // In the first case two bars and the end give three line breaks, so 8 letters and 6 more
    // characters make 14 * 8 = 112 wide. In the second the text holds one backslash before the bar
    // and two at its end, of which the bar and one backslash stay. In the third the end's line
    // break is added after the cut, which makes 1002 characters.
    const Case cases[] = {
        { "one||three", "one\r\n\r\nthree\r\n", 3 },
        { "a \\| b and \\\\", "a | b and \\\r\n", 1 },
        { std::string(1200, 'x'), std::string(1000, 'x') + "\r\n", 1 },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.shown.substr(0, 20));
        then([&] {
            EXPECT_EQ(get_window_text(control(0)), test.shown);
            Rect place = place_of(control(0));
            // size counts bytes, which equals characters here because the texts are plain ASCII.
            EXPECT_EQ(place.width(), static_cast<int>(test.shown.size()) * 8);
            EXPECT_EQ(place.height(), test.lines * 16);
            backend().press_key(key::ENTER);
        });
        EXPECT_EQ(alert(0, test.text, 1, " OK "), 1);
    }
}

TEST_F(AlertTest, NoCaptionWithACharacterShowsNoBox)
{
    open_window_one();
    // Leaves a redraw waiting, to see whether a call that shows no box still deals with it.
    invalidate(UI_WINDOWHANDLE(1));
    Handle before = active_window();
    int rests = backend().rests();
    // No step is queued, because no box may open that would need an answer. Both calls must give
    // -1: no caption at all, and two captions that are empty.
    EXPECT_EQ(alert(1, "Nothing to choose", 1, ""), -1);
    EXPECT_EQ(alert(1, "Nothing to choose", 1, "|"), -1);
    EXPECT_EQ(active_window(), before);
    EXPECT_EQ(backend().rests(), rests) << "no box waited for input";
    EXPECT_TRUE(UI_PAINTPENDING(1)) << "the waiting redraw was processed all the same";
}

TEST_F(AlertTest, CaptionsBeyondEightOrBeyondTheRoomAreLeftOut)
{
    struct Case {
        const char* buttons;
        uint16_t last_id;
        const char* last_caption;
    };
    const std::string thirty(30, 'x');
    // 31 + 31 characters are used, which leaves 80 - 62 - 1 = 17 for the third.
    const std::string three_long = thirty + "|" + thirty + "|" + thirty + "|y";
    // The ninth caption is dropped whole. In the long row the third caption is cut from 30
    // characters to the 17 that still fit, and nothing is left for "y".
    const Case cases[] = {
        { "A|B|C|D|E|F|G|H|I", 8, "H" },
        { three_long.c_str(), 3, "xxxxxxxxxxxxxxxxx" },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.buttons);
        then([&] {
            EXPECT_EQ(get_window_text(control(test.last_id)), test.last_caption);
            // The next number has no control, so the caption checked above is really the last
            // button.
            EXPECT_EQ(control(static_cast<uint16_t>(test.last_id + 1)), 0);
            backend().press_key(key::ENTER);
        });
        EXPECT_EQ(alert(0, "Pick one", 1, test.buttons), 1);
    }
}

TEST_F(AlertTest, PressDraggedOffAButtonChoosesNothing)
{
    Point first;
    then([&] {
        // Kept outside the steps, as the later ones move and let go relative to the place of the
        // press.
        first = centre_of(control(1));
        backend().press_mouse(first.x, first.y);
    });
    // Each stage is a step of its own, so that the box has handled the press before the button is
    // looked at.
    then([&] {
        EXPECT_TRUE(is_pushed(control(1)));
        // 40 pixels up is well off the button, whose edge is only 12 from its centre.
        backend().move_mouse(first.x, first.y - 40);
    });
    then([&] {
        EXPECT_FALSE(is_pushed(control(1)));
        backend().release_mouse(first.x, first.y - 40);
    });
    then([&] {
        ASSERT_NE(control(1), 0) << "the box stays";
        Point second = centre_of(control(2));
        // Choosing the second button makes the result 2, which a press wrongly counted for the
        // first one could not give.
        backend().click(second.x, second.y);
    });
    EXPECT_EQ(alert(0, "Drag off and let go", 1, "_Yes|_No"), 2);
}

TEST_F(AlertTest, PressesOutsideTheButtonsReachNothing)
{
    open_window_one();
    // Tries the box's text, its frame and a button of the window behind it. None of them may close
    // the box or bring that window to the front.
    then([&] {
        Point text = centre_of(control(0));
        Rect outer = window_rect(box());
        backend().click(text.x, text.y);
        backend().click(outer.left + 1, outer.top + 1);
        click_control(104);
    });
    then([&] {
        ASSERT_NE(control(1), 0) << "the box stays";
        EXPECT_NE(active_window(), UI_WINDOWHANDLE(1));
        backend().press_key(key::ENTER);
    });
    EXPECT_EQ(alert(0, "Only my buttons count", 1, " OK "), 1);
    auto events = drain();
    // The click on the window's button is lost for good: it must not come up as an event once the
    // box has closed.
    EXPECT_EQ(count_kind(events, EV_CONTROL, 1), 0);
}

TEST_F(AlertTest, RedrawPendingBeforeTheBoxComesAfterItCloses)
{
    open_window_one();
    invalidate(UI_WINDOWHANDLE(1));
    then([&] {
        // With the box already open, the redraw is noted as pending but not yet delivered.
        EXPECT_TRUE(UI_PAINTPENDING(1));
        backend().press_key(key::ENTER);
    });
    EXPECT_EQ(alert(1, "Very Good!|1 + 1 = 2|", 1, " OK "), 1);
    auto events = drain();
    // Exactly one: the redraw is neither lost while the box is open nor delivered twice.
    EXPECT_EQ(count_kind(events, EV_REDRAW, 1), 1);
    EXPECT_FALSE(UI_PAINTPENDING(1));
}

TEST_F(AlertTest, KeyboardChoosesAsADialogDoes)
{
    struct Case {
        const char* name;
        int16_t default_button;
        std::vector<std::pair<uint16_t, Param>> keys;
        int16_t result;
    };
    // An underscore marks the letter that picks a button, with or without Alt. Tab goes on from
    // the default button, and Shift+Tab from the first comes round to the third. Escape takes the
    // default, here button 2, and not the button called Cancel. Where there is no default it does
    // nothing, so that case needs the Y to close the box.
    const Case cases[] = {
        { "Space on the default", 1, { { key::SPACE, 0 } }, 1 },
        { "Enter on the default", 1, { { key::ENTER, 0 } }, 1 },
        { "Tab, Enter", 1, { { key::TAB, 0 }, { key::ENTER, 0 } }, 2 },
        { "Tab, Tab, Space", 1, { { key::TAB, 0 }, { key::TAB, 0 }, { key::SPACE, 0 } }, 3 },
        { "Shift+Tab wraps", 1, { { key::TAB, key::WITH_SHIFT }, { key::ENTER, 0 } }, 3 },
        { "mnemonic letter", 1, { { 'N', 0 } }, 2 },
        { "Alt and mnemonic", 1, { { 'C', key::WITH_ALT } }, 3 },
        { "Escape takes the default", 2, { { key::ESCAPE, 0 } }, 2 },
        { "Escape without a default does nothing", 0, { { key::ESCAPE, 0 }, { 'Y', 0 } }, 1 },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        then([&] { press_keys(test.keys); });
        EXPECT_EQ(alert(2, "Quit now?", test.default_button, "_Yes|_No|_Cancel"), test.result);
    }
}

// Closed by the window manager, or its window destroyed by another program:
// the box ends as its default button would, and ends even without one, so
// that no invisible box is left holding the program's other windows.
TEST_F(AlertTest, BoxTheDesktopClosesEnds)
{
    open_window_one();
    for (int16_t default_button : { int16_t { 1 }, int16_t { 2 }, int16_t { 0 } }) {
        SCOPED_TRACE(default_button);
        Handle closed = 0;
        then([&] {
            closed = box();
            backend().request_close(closed);
        });
        EXPECT_EQ(alert(2, "Quit now?", default_button, "_Yes|_No|_Cancel"), default_button);
        EXPECT_FALSE(is_window(closed));
        EXPECT_EQ(get_capture(), 0);
        EXPECT_EQ(active_window(), UI_WINDOWHANDLE(1)) << "window 1 takes the keyboard again";
    }
}

namespace {
// Filled by the callback, which is a plain function and has no test object to write to.
std::vector<uint16_t> s_colour_requests;

// Colours the alert's text blue and lets every other request go on.
bool colour_the_text(uint16_t, uint16_t, uint16_t wparam, int32_t lparam, int32_t& result)
{
    // The low 16 bits of lparam carry the handle of the control that is about to be drawn.
    uint16_t id = GetDlgCtrlID(static_cast<Handle>(lparam & 0xFFFF));
    s_colour_requests.push_back(id);
    // Only the text, control 0, is coloured. Returning false leaves the buttons to the usual
    // handling, after their request has been noted.
    if (id != 0)
        return false;
    SetTextColor(wparam, rgb(0, 0, 255));
    // Without an opaque background the letters do not paint boxes of their own over the brush
    // returned below.
    set_background_opaque(wparam, false);
    result = GetStockObject(stock::LIGHT_GRAY_BRUSH);
    return true;
}
} // namespace

TEST_F(AlertTest, ControlColourRequestsReachTheProgramsCallbackFirst)
{
    // The list outlives a single test, so entries from an earlier one are dropped.
    s_colour_requests.clear();
    // Set before the box opens, because the colours are already asked for at its first drawing.
    UI_SETCALLBACK(UI_ANYWINDOW, msg::CONTROL_COLOR, msg::CONTROL_COLOR, &colour_the_text);
    then([this] {
        Surface shot = window_shot(box());
        Rect text = place_of(control(0)).translated(4, 4);
        int blue = 0;
        for (int y = text.top; y < text.top + 16; ++y)
            for (int x = text.left; x < text.left + 60; ++x)
                blue += shot.pixel(x, y) == rgb(0, 0, 255) ? 1 : 0;
        EXPECT_GT(blue, 10);
        backend().press_key(key::ENTER);
    });
    EXPECT_EQ(alert(0, "Blue words", 1, "_Yes|_No"), 1);
    // Each control must have asked at least once. The exact number is left open, since a control
    // asks again whenever it is redrawn.
    for (int id : { 0, 1, 2 })
        EXPECT_NE(std::count(s_colour_requests.begin(), s_colour_requests.end(), static_cast<uint16_t>(id)), 0)
            << "id " << id;
}

TEST_F(AlertTest, BoxWiderThanTheScreenKeepsItsCentredPlace)
{
    start_platform(200, 150);
    // W = 39 bx + 20 = 332, so the left edge is the floor of (200 - 332) / 2.
    then([this] {
        // The top is (150 - 80) / 2 = 35. The box is neither narrowed to the screen nor pushed
        // back to its left edge.
        EXPECT_EQ(window_rect(box()), Rect::from_size(-66, 35, 332, 80));
        backend().press_key(key::ENTER);
    });
    EXPECT_EQ(alert(0, "This line is much wider than the screen", 1, " OK "), 1);
}
