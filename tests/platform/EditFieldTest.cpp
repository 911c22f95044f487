/*
 * Drives a small edit control through simulated keys, mouse and clipboard, and checks the text,
 * selection, parent notifications, pixels and text-entry report that follow. The fixture builds a
 * window holding the field and a button, and the button gives the tests somewhere else to send the
 * focus. Input enters through the headless backend, and pump() has to run before its results are
 * read. Expected positions are measured through the field's own device context, so the tests hold
 * no glyph widths of their own. The key tests are tables whose rows share one field, so its text,
 * selection and clipboard are set again for each row.
 */
#include "platform/controls/Controls.h"
#include "support/HeadlessFixture.h"

#include <functional>

using namespace platform;

namespace {

// The field's text may reach this close to each side: the border of two
// pixels and two more to keep the caret clear of it.
constexpr int TEXT_INSET = 4;
constexpr int FIELD_WIDTH = 100;
constexpr int FIELD_HEIGHT = 30;

class EditFieldTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        m_window = make_window(Rect::from_size(100, 100, 320, 240));
        // The id 209 given here is the one notifications() looks for; change both together or the
        // notification checks find nothing.
        m_edit = create_window("edit", "", style::VISIBLE | style::EDIT_BORDER,
            Rect::from_size(10, 10, FIELD_WIDTH, FIELD_HEIGHT), m_window, 209);
        m_button = create_window("button", "OK", style::VISIBLE, Rect::from_size(10, 100, 80, 26), m_window, 1);
        pump();
        // Messages sent while the windows were being made are dropped, so a test sees just what
        // its own input causes.
        clear_received();
    }

    // A point of a control, on the screen.
    static Point at(Handle control, int x, int y)
    {
        Rect rect = window_rect(control);
        return { rect.left + x, rect.top + y };
    }
    // Takes coordinates relative to the control's corner and pumps before returning, so the caller
    // can check the outcome at once.
    void click(Handle control, int x, int y)
    {
        Point point = at(control, x, y);
        backend().click(point.x, point.y);
        pump();
    }
    // The extent packs two sizes into one value with the width in the low 16 bits, hence the mask.
    // Measuring on the field's own context keeps the result in step with the text the field draws.
    int width_of(std::string_view text) const { return static_cast<int>(GetTextExtent(get_dc(m_edit), text) & 0xFFFF); }

    // Picks the field's codes, in order of arrival, out of the COMMAND messages the parent got.
    // The low 16 bits of lparam hold the control's handle and the high 16 bits the code, while
    // wparam holds the id. Messages from the button fail the filter. The list grows until
    // clear_received(), so later checks in a test see earlier codes too.
    std::vector<uint16_t> notifications() const
    {
        std::vector<uint16_t> codes;
        for (const Received& entry : received(msg::COMMAND))
            if ((entry.lparam & 0xFFFF) == m_edit && entry.wparam == 209)
                codes.push_back(static_cast<uint16_t>(entry.lparam >> 16));
        return codes;
    }

    Handle m_window = 0;
    Handle m_edit = 0;
    Handle m_button = 0;
};

TEST_F(EditFieldTest, TypingStopsWhereTheFieldIsFull)
{
    click(m_edit, 50, 15);
    std::string typed = "0123456789012345678901234567890123456789";
    backend().type_text(typed);
    pump();
    std::string text = get_window_text(m_edit);
    // 100 pixels less 4 on each side leaves 92 for the text.
    int room = FIELD_WIDTH - 2 * TEXT_INSET;
    // This has to be an ASSERT: the check on the next character below reads typed[text.size()],
    // which is a refused digit only if the field took fewer than the 40 typed.
    ASSERT_LT(text.size(), typed.size());
    EXPECT_EQ(text, typed.substr(0, text.size()));
    EXPECT_LE(width_of(text), room);
    EXPECT_GT(width_of(text + typed[text.size()]), room) << "it stopped at the first character that would not fit";
    EXPECT_FALSE(backend().beeps().empty()) << "a refused character beeps";

    // A paste that would not fit is refused whole, even where part of it would.
    backend().press_key(key::BACKSPACE);
    backend().press_key(key::BACKSPACE);
    // Two digits have just been removed from a full field, so five more cannot fit but one can.
    // That separates refusing a paste whole from cutting it short.
    set_clipboard_text("12345");
    backend().press_key('V', key::WITH_CONTROL);
    pump();
    EXPECT_EQ(get_window_text(m_edit), text.substr(0, text.size() - 2));
    set_clipboard_text("1");
    backend().press_key('V', key::WITH_CONTROL);
    pump();
    EXPECT_EQ(get_window_text(m_edit), text.substr(0, text.size() - 2) + "1");
}

TEST_F(EditFieldTest, TellsItsParentOfFocusAndOfEachChangeByTheUser)
{
    click(m_edit, 50, 15);
    EXPECT_EQ(get_focus(), m_edit);
    EXPECT_EQ(notifications(), std::vector<uint16_t> { notify::SET_FOCUS });
    backend().type_text("12");
    backend().press_key(key::BACKSPACE);
    backend().press_key(key::HOME);
    backend().press_key(key::BACKSPACE); // nothing before the caret: no change
    pump();
    EXPECT_EQ(get_window_text(m_edit), "1");
    // The three changes are the typed 1, the typed 2 and the first backspace. HOME moves the caret
    // without changing the text, and SET_FOCUS is still listed from the click.
    EXPECT_EQ(notifications(),
        (std::vector<uint16_t> { notify::SET_FOCUS, notify::CHANGE, notify::CHANGE, notify::CHANGE }));

    // Starts a fresh list, so that the program's own change can be shown to add nothing and the
    // later click to add KILL_FOCUS alone.
    clear_received();
    set_window_text(m_edit, "20");
    pump();
    EXPECT_EQ(get_window_text(m_edit), "20");
    EXPECT_TRUE(notifications().empty()) << "the program's own text is no change by the user";

    click(m_button, 40, 13);
    EXPECT_EQ(notifications(), std::vector<uint16_t> { notify::KILL_FOCUS });
}

TEST_F(EditFieldTest, EditingKeys)
{
    using Keys = std::function<void(HeadlessBackend&)>;
    struct Case {
        const char* name;
        // Positions are boundaries between characters, from 0 to 5 in "hello". The anchor is the
        // end that stays and the caret the end that moves, so the anchor may be the larger: shift
        // with HOME from 3 gives { 3, 0 }.
        int anchor;
        int caret;
        const char* clipboard;
        Keys keys;
        const char* text;
        EditSelection selection;
        const char* clipboard_after;
    };
    // The returned function captures by value, because code and modifiers are gone by the time a
    // row runs it.
    auto press = [](uint16_t code, Param modifiers = 0) {
        return [=](HeadlessBackend& input) { input.press_key(code, modifiers); };
    };
    auto twice = [](Keys keys) { return [=](HeadlessBackend& input) { keys(input); keys(input); }; };
    // Typing after the keys makes the caret's place visible in the text itself: HOME from 3 and
    // then X gives "Xhello" with the caret at 1.
    auto then_type = [](Keys keys, std::string text) {
        return [=](HeadlessBackend& input) { keys(input); input.type_text(text); };
    };
    // clang-format off
    const Case cases[] = {
        { "backspace before the caret", 5, 5, "", press(key::BACKSPACE), "hell", { 4, 4 }, "" },
        { "backspace takes the selection", 1, 3, "", press(key::BACKSPACE), "hlo", { 1, 1 }, "" },
        { "delete after the caret", 0, 0, "", press(key::DELETE), "ello", { 0, 0 }, "" },
        { "delete at the end does nothing", 5, 5, "", press(key::DELETE), "hello", { 5, 5 }, "" },
        { "typing replaces the selection", 0, 5, "", then_type([](HeadlessBackend&) {}, "x"), "x", { 1, 1 }, "" },
        { "home", 3, 3, "", then_type(press(key::HOME), "X"), "Xhello", { 1, 1 }, "" },
        { "end", 1, 1, "", then_type(press(key::END), "!"), "hello!", { 6, 6 }, "" },
        { "left and right move by one", 2, 2, "", then_type(press(key::RIGHT), "-"), "hel-lo", { 4, 4 }, "" },
        { "shift with arrows selects", 5, 5, "", then_type(twice(press(key::LEFT, key::WITH_SHIFT)), "p"), "help",
            { 4, 4 }, "" },
        { "shift home selects to the start", 3, 3, "", press(key::HOME, key::WITH_SHIFT), "hello", { 3, 0 }, "" },
        { "shift end selects to the end", 1, 1, "", press(key::END, key::WITH_SHIFT), "hello", { 1, 5 }, "" },
        { "left drops the selection at its start", 1, 4, "", press(key::LEFT), "hello", { 1, 1 }, "" },
        { "right drops the selection at its end", 4, 1, "", press(key::RIGHT), "hello", { 4, 4 }, "" },
        { "select all and cut", 2, 2, "", [](HeadlessBackend& input) {
             // Select all stretches the selection from 0 to 5, so the cut empties the field,
             // leaves the caret at 0 and puts "hello" on the clipboard.
             input.press_key('A', key::WITH_CONTROL);
             input.press_key('X', key::WITH_CONTROL);
         },
            "", { 0, 0 }, "hello" },
        { "copy leaves the text", 1, 3, "old", press('C', key::WITH_CONTROL), "hello", { 1, 3 }, "el" },
        { "paste replaces the selection", 1, 4, "XY", press('V', key::WITH_CONTROL), "hXYo", { 3, 3 }, "XY" },
        { "paste stops at a line break", 0, 0, "ab\r\ncd", press('V', key::WITH_CONTROL), "abhello", { 2, 2 },
            "ab\r\ncd" },
        { "cut with nothing selected does nothing", 2, 2, "old", press('X', key::WITH_CONTROL), "hello", { 2, 2 },
            "old" },
    };
    // clang-format on
    SetFocus(m_edit);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Undoes what the previous row left behind. The text goes in before the selection, whose
        // positions refer to it.
        set_window_text(m_edit, "hello");
        set_edit_selection(m_edit, test.anchor, test.caret);
        set_clipboard_text(test.clipboard);
        test.keys(backend());
        pump();
        EXPECT_EQ(get_window_text(m_edit), test.text);
        EXPECT_EQ(get_edit_selection(m_edit), test.selection);
        EXPECT_EQ(clipboard_text(), test.clipboard_after);
    }
}

TEST_F(EditFieldTest, MouseSetsTheCaretAndDragSelects)
{
    set_window_text(m_edit, "12345");
    pump();
    int middle = FIELD_HEIGHT / 2;
    // One pixel right of the boundary after "12", so 2 is the nearest boundary.
    Point press = at(m_edit, TEXT_INSET + width_of("12") + 1, middle);
    backend().press_mouse(press.x, press.y);
    pump();
    EXPECT_EQ(get_focus(), m_edit);
    EXPECT_EQ(get_edit_selection(m_edit), (EditSelection { 2, 2 })) << "the nearest boundary";
    // With the capture held, mouse moves go to the field even outside its rectangle, which the
    // drag below depends on.
    EXPECT_EQ(get_capture(), m_edit);

    // This point is 40 pixels past the field's right edge, and the caret stops at 5, the end of
    // the text.
    Point beyond = at(m_edit, FIELD_WIDTH + 40, middle);
    backend().move_mouse(beyond.x, beyond.y);
    pump();
    EXPECT_EQ(get_edit_selection(m_edit), (EditSelection { 2, 5 })) << "dragging past the field still selects";
    // One pixel left of the boundary after "1", so the caret lands on 1. It has now passed the
    // anchor, which stays at 2, and the selection runs backwards.
    Point back = at(m_edit, TEXT_INSET + width_of("1") - 1, middle);
    backend().move_mouse(back.x, back.y);
    backend().release_mouse(back.x, back.y);
    pump();
    EXPECT_EQ(get_edit_selection(m_edit), (EditSelection { 2, 1 }));
    EXPECT_EQ(get_capture(), 0);
    backend().press_key('C', key::WITH_CONTROL);
    pump();
    // A backward selection copies the same text as a forward one: between 1 and 2 lies the second
    // character.
    EXPECT_EQ(clipboard_text(), "2");
}

TEST_F(EditFieldTest, SelectionShowsInHighlightColoursAndTheCaretWhileFocused)
{
    constexpr Color HIGHLIGHT = rgb(0, 0, 128);
    constexpr Color HIGHLIGHT_TEXT = rgb(255, 255, 255);
    // Equal digits make the band easy to place: selection 1 to 3 covers the second and third, from
    // the width of "8" to the width of "888".
    set_window_text(m_edit, "88888");
    set_edit_selection(m_edit, 1, 3);
    pump();
    // The text is expected to be centred in the field's height: a text 16 pixels high would start
    // at row 7.
    int top = (FIELD_HEIGHT - text_metrics(get_dc(m_edit)).height) / 2;
    int start = TEXT_INSET + width_of("8");
    int end = TEXT_INSET + width_of("888");
    int highlight = 0;
    int highlight_text = 0;
    int mixed = 0;
    int height = text_metrics(get_dc(m_edit)).height;
    for (int y = top; y < top + height; ++y) {
        for (int x = start; x < end; ++x) {
            Color pixel = get_pixel(get_dc(m_edit), x, y);
            highlight += pixel == HIGHLIGHT;
            highlight_text += pixel == HIGHLIGHT_TEXT;
            // The digits' soft edges mix the two colours, never anything else.
            mixed += pixel != HIGHLIGHT && pixel != HIGHLIGHT_TEXT && red_of(pixel) == green_of(pixel)
                && blue_of(pixel) > red_of(pixel);
        }
    }
    // The three counts exclude one another, so their sum reaches the band's area only if no pixel
    // has a foreign colour.
    EXPECT_EQ(highlight + highlight_text + mixed, (end - start) * height) << "the whole band is highlighted";
    EXPECT_GT(highlight, (end - start) * 4);
    EXPECT_GT(highlight_text, 10) << "the selected digits in white";
    EXPECT_EQ(get_pixel(get_dc(m_edit), start - 2, top), rgb(255, 255, 255)) << "outside the selection";

    // The caret position is 3, the boundary after "888". Column end is the first one past the
    // band, so without the caret it shows the plain background.
    EXPECT_EQ(get_pixel(get_dc(m_edit), end, top), rgb(255, 255, 255)) << "no caret without the focus";
    SetFocus(m_edit);
    pump();
    EXPECT_EQ(get_pixel(get_dc(m_edit), end, top), rgb(0, 0, 0)) << "the caret at the insertion point";
    EXPECT_EQ(get_pixel(get_dc(m_edit), end + 1, top), rgb(255, 255, 255)) << "one pixel wide";
}

} // namespace

// The caret and the selection count characters, so that a letter of two
// bytes goes and comes whole.
TEST_F(EditFieldTest, EditsWholeCharacters)
{
    struct Case {
        const char* name;
        std::function<void(HeadlessBackend&)> keys;
        const char* text;
        EditSelection selection;
        const char* clipboard;
    };
    // The starting text is four characters in six bytes, as its last two letters take two bytes
    // each. Rows begin with the caret at 4, the end in characters; a count in bytes would give
    // other positions.
    const Case cases[] = {
        { "backspace takes a whole letter", [](HeadlessBackend& input) { input.press_key(key::BACKSPACE); },
            "Gr\xC3\xBC", { 3, 3 }, "" },
        { "left steps over a letter, typing puts one in",
            [](HeadlessBackend& input) {
                // The caret goes from 4 to 3, between the two-byte letters, and the letter typed
                // there moves it back to 4.
                input.press_key(key::LEFT);
                input.type_text("\xD0\x96");
            },
            "Gr\xC3\xBC\xD0\x96\xC3\x9F", { 4, 4 }, "" },
        { "a selection of two letters copies their bytes",
            [](HeadlessBackend& input) {
                // Two steps left from 4 select { 4, 2 }: two characters, but four bytes on the
                // clipboard.
                input.press_key(key::LEFT, key::WITH_SHIFT);
                input.press_key(key::LEFT, key::WITH_SHIFT);
                input.press_key('C', key::WITH_CONTROL);
            },
            "Gr\xC3\xBC\xC3\x9F", { 4, 2 }, "\xC3\xBC\xC3\x9F" },
    };
    SetFocus(m_edit);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        set_window_text(m_edit, "Gr\xC3\xBC\xC3\x9F");
        set_edit_selection(m_edit, 4, 4);
        set_clipboard_text("");
        test.keys(backend());
        pump();
        EXPECT_EQ(get_window_text(m_edit), test.text);
        EXPECT_EQ(get_edit_selection(m_edit), test.selection);
        EXPECT_EQ(clipboard_text(), test.clipboard);
    }
}

// The desktop hears where typing goes, for an on-screen keyboard: the field
// and where it lies in its window while it has the focus, nothing once a
// button has taken it.
TEST_F(EditFieldTest, TheDesktopHearsWhileTheFieldTakesTheTyping)
{
    // A top of 0 means that no field is taking text, the state before the first click.
    EXPECT_EQ(backend().text_entry().top, 0);
    click(m_edit, 50, 15);
    // Both rectangles are in screen coordinates, so taking off the window's corner gives the
    // field's place within its window, which is what the backend is expected to report.
    Rect inside = window_rect(m_edit).translated(-window_rect(m_window).left, -window_rect(m_window).top);
    EXPECT_EQ(backend().text_entry().top, m_window);
    EXPECT_EQ(backend().text_entry().field, inside);
    EXPECT_EQ(inside.width(), FIELD_WIDTH);
    click(m_button, 10, 10);
    EXPECT_EQ(backend().text_entry().top, 0);
}
