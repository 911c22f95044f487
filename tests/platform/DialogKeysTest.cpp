#include "platform/controls/Controls.h"
#include "platform/controls/DialogKeys.h"
#include "support/HeadlessFixture.h"

using namespace platform;

// A dialog with every kind of child the keyboard must tell apart: push
// buttons, a default button, a check box, an edit field, and buttons that
// are hidden, disabled or no tab stop.
class DialogKeysTest : public HeadlessTest {
protected:
    enum : uint16_t {
        YES = 11,
        NO = 12,
        HIDDEN = 13,
        DISABLED = 14,
        NAME = 15,
        SOUND = 16,
        UNTABBED = 17,
        OK = 18
    };

    // The children are created in the order Tab is expected to visit them. HIDDEN lacks VISIBLE
    // and UNTABBED lacks TAB_STOP, so each differs from the ordinary buttons in one respect.
    void SetUp() override
    {
        HeadlessTest::SetUp();
        m_dialog = make_window(Rect::from_size(100, 100, 400, 200));
        uint32_t shown = style::VISIBLE | style::TAB_STOP;
        button(YES, "&Yes", shown | style::PUSH_BUTTON, 0);
        button(NO, "&No", shown | style::PUSH_BUTTON, 1);
        button(HIDDEN, "&Hidden", style::TAB_STOP | style::PUSH_BUTTON, 2);
        button(DISABLED, "&Disabled", shown | style::DISABLED | style::PUSH_BUTTON, 3);
        create_window("edit", "", shown | style::EDIT_BORDER, Rect::from_size(10, 50, 150, 24), m_dialog, NAME);
        button(SOUND, "&Sound", shown | style::CHECK_BOX, 4);
        button(UNTABBED, "&Untabbed", style::VISIBLE | style::PUSH_BUTTON, 5);
        button(OK, "OK", shown | style::DEFAULT_PUSH_BUTTON, 6);
        // Lets the first painting and its messages pass before the log is emptied, so each test
        // starts with no messages recorded.
        pump_dialog();
        clear_received();
    }

    // Columns are 55 apart and buttons 50 wide, which leaves gaps of 5. Column 6 starts at 340 and
    // ends at 390, inside the dialog's width of 400.
    void button(uint16_t id, const char* text, uint32_t button_style, int column)
    {
        create_window("button", text, button_style, Rect::from_size(10 + column * 55, 10, 50, 24), m_dialog, id);
    }
    Handle item(uint16_t id) const { return get_dialog_item(m_dialog, id); }

    // A modal loop of the dialog: its keyboard first, then the usual way.
    void pump_dialog(bool* escape = nullptr)
    {
        Message message;
        // The guard ends the loop after 10000 messages, so a message that keeps causing new ones
        // makes a test fail rather than hang.
        for (int guard = 0; guard < 10000 && peek_message(message, 0, true); ++guard) {
            // A message the dialog takes must not go on to translation and dispatch, or the
            // focused control would act on the same key again.
            if (is_dialog_message(m_dialog, message, escape))
                continue;
            translate_message(message);
            dispatch_message(message);
        }
    }
    void press(uint16_t code, Param modifiers = 0)
    {
        backend().press_key(code, modifiers);
        pump_dialog();
    }

    // The ids whose click notifications the dialog received, in order.
    std::vector<uint16_t> clicks() const
    {
        std::vector<uint16_t> ids;
        // Rebuilds the expected lparam from the id in wparam, so a command counts only if id and
        // control handle agree and the code is CLICKED.
        for (const Received& command : received(msg::COMMAND))
            if (command.window == m_dialog && command.lparam == pack_command(item(command.wparam), notify::CLICKED))
                ids.push_back(command.wparam);
        return ids;
    }

    Handle m_dialog = 0;
};

// The buttons stand in a row, the field under them: Tab reads the row first.
TEST_F(DialogKeysTest, DialogTabMovesAmongVisibleEnabledTabStopsInReadingOrderAndWraps)
{
    SetFocus(item(YES));
    std::vector<uint16_t> forward;
    for (int step = 0; step < 5; ++step) {
        press(key::TAB);
        forward.push_back(GetDlgCtrlID(get_focus()));
    }
    EXPECT_EQ(forward, (std::vector<uint16_t> { NO, SOUND, OK, NAME, YES }));

    std::vector<uint16_t> backward;
    for (int step = 0; step < 5; ++step) {
        press(key::TAB, key::WITH_SHIFT);
        backward.push_back(GetDlgCtrlID(get_focus()));
    }
    EXPECT_EQ(backward, (std::vector<uint16_t> { NAME, OK, SOUND, NO, YES }));
    EXPECT_TRUE(clicks().empty()) << "moving the focus presses nothing";
}

TEST_F(DialogKeysTest, DialogTabFromTheDialogItselfGoesToTheFirstOrLastStop)
{
    SetFocus(m_dialog);
    press(key::TAB);
    EXPECT_EQ(get_focus(), item(YES));
    SetFocus(m_dialog);
    press(key::TAB, key::WITH_SHIFT);
    EXPECT_EQ(get_focus(), item(NAME));
}

TEST_F(DialogKeysTest, DialogEnterPressesTheFocusedPushButtonElseTheDefault)
{
    struct Case {
        uint16_t focused;
        uint16_t pressed;
    };
    // A focus of 0 stands for the dialog itself. The edit field and the check box are no push
    // buttons, so Enter goes to OK from there.
    const Case cases[] = { { YES, YES }, { NO, NO }, { NAME, OK }, { SOUND, OK }, { 0, OK } };
    for (const Case& test : cases) {
        clear_received();
        SetFocus(test.focused ? item(test.focused) : m_dialog);
        press(key::ENTER);
        EXPECT_EQ(clicks(), std::vector<uint16_t> { test.pressed }) << "focus on " << test.focused;
    }
    EXPECT_FALSE(get_check(item(SOUND))) << "Enter on a check box presses the default, not the box";
}

TEST_F(DialogKeysTest, DialogSpaceClicksTheFocusedButton)
{
    SetFocus(item(NO));
    press(key::SPACE);
    EXPECT_EQ(clicks(), std::vector<uint16_t> { NO });
}

TEST_F(DialogKeysTest, DialogKeysTypedQuicklyFollowTheFocus)
{
    // All four keys are routed to Yes before the Tab is handled.
    SetFocus(item(YES));
    // The Space is queued while Yes still has the focus, but must act on No, where the Tab before
    // it has moved the focus.
    backend().press_key(key::TAB);
    backend().press_key(key::SPACE);
    pump_dialog();
    EXPECT_EQ(get_focus(), item(NO));
    EXPECT_EQ(clicks(), std::vector<uint16_t> { NO });
}

TEST_F(DialogKeysTest, DialogMnemonicPressesItsButton)
{
    struct Case {
        const char* name;
        uint16_t focused;
        uint16_t letter;
        Param modifiers;
        std::vector<uint16_t> pressed;
    };
    // The starting focus matters: in the edit field a plain N is text to type and presses nothing,
    // while Alt with N still reaches the No button.
    const Case cases[] = {
        { "plain letter", YES, 'N', 0, { NO } },
        { "with Alt", YES, 'N', key::WITH_ALT, { NO } },
        { "a check box", YES, 'S', 0, { SOUND } },
        { "no tab stop needed", YES, 'U', 0, { UNTABBED } },
        { "disabled", YES, 'D', 0, {} },
        { "hidden", YES, 'H', 0, {} },
        { "no such mnemonic", YES, 'Q', 0, {} },
        { "an edit field keeps plain letters", NAME, 'N', 0, {} },
        { "but not Alt with a letter", NAME, 'N', key::WITH_ALT, { NO } },
    };
    for (const Case& test : cases) {
        clear_received();
        // Set again for each case, because a click from the case before may have moved the focus.
        SetFocus(item(test.focused));
        press(test.letter, test.modifiers);
        EXPECT_EQ(clicks(), test.pressed) << test.name;
    }
    // Only one case clicks the box, so it ends up checked; a second click would have turned it off
    // again.
    EXPECT_TRUE(get_check(item(SOUND))) << "the check box's mnemonic clicked it";
}

TEST_F(DialogKeysTest, DialogEscapeIsLeftToTheCaller)
{
    SetFocus(item(YES));
    backend().press_key(key::ESCAPE);
    bool escape = false;
    // The pointer tells the dialog code that this caller wants Escape: the flag is set and the
    // message is taken.
    pump_dialog(&escape);
    EXPECT_TRUE(escape);
    EXPECT_TRUE(received(msg::KEY_DOWN).empty()) << "taken, not dispatched";

    // A caller that does not ask for Escape gets it as an ordinary key.
    Message message { item(YES), msg::KEY_DOWN, key::ESCAPE, 0, 0, {} };
    EXPECT_FALSE(is_dialog_message(m_dialog, message));
}

TEST_F(DialogKeysTest, DialogKeysOnlyForTheDialogsOwnMessages)
{
    Handle other = make_window(Rect::from_size(600, 100, 200, 100));
    // The message is built by hand and addressed to another window, so the dialog must decline it
    // although the key is one it handles.
    Message tab { other, msg::KEY_DOWN, key::TAB, 0, 0, {} };
    EXPECT_FALSE(is_dialog_message(m_dialog, tab));

    // Without the dialog's keyboard, Tab and Enter do nothing of the kind.
    SetFocus(item(YES));
    backend().press_key(key::TAB);
    backend().press_key(key::ENTER);
    // The ordinary pump never offers the keys to the dialog, so the Yes button gets them itself,
    // and neither moves the focus nor clicks.
    pump();
    EXPECT_EQ(get_focus(), item(YES));
    EXPECT_TRUE(clicks().empty());
}

// A window with dialog keys of its own (no modal loop), as the configure
// window has: two groups of radio buttons in a column, a check box beside
// them, a field, and a row of push buttons whose first is the default and
// whose last cancels.
class WindowDialogKeysTest : public HeadlessTest {
protected:
    enum : uint16_t {
        FIRST_A = 21,
        SECOND_A = 22,
        FIRST_B = 23,
        SECOND_B = 24,
        THIRD_B = 25,
        BOX = 26,
        FIELD = 27,
        ACCEPT = 28,
        EXPLAIN = 29,
        CANCEL = 30
    };

    void SetUp() override
    {
        HeadlessTest::SetUp();
        m_window = make_window(Rect::from_size(100, 100, 400, 300));
        uint32_t stop = style::VISIBLE | style::TAB_STOP;
        // Made out of reading order, as a table of controls may be.
        child("button", ACCEPT, stop | style::PUSH_BUTTON | style::GROUP, 10, 200, 60, 24);
        child("button", CANCEL, stop | style::PUSH_BUTTON, 130, 200, 60, 24);
        child("button", EXPLAIN, stop | style::PUSH_BUTTON, 70, 200, 60, 24);
        child("button", FIRST_A, stop | style::RADIO_BUTTON | style::GROUP, 10, 10, 100, 20);
        child("button", SECOND_A, stop | style::RADIO_BUTTON, 10, 30, 100, 20);
        child("button", FIRST_B, stop | style::RADIO_BUTTON | style::GROUP, 10, 70, 100, 20);
        child("button", SECOND_B, stop | style::RADIO_BUTTON, 10, 90, 100, 20);
        child("button", THIRD_B, stop | style::RADIO_BUTTON, 10, 110, 100, 20);
        child("button", BOX, stop | style::CHECK_BOX | style::GROUP, 200, 10, 100, 20);
        child("edit", FIELD, stop | style::EDIT_BORDER, 200, 70, 100, 24);
        set_dialog_keys(m_window, ACCEPT, CANCEL);
        set_check(item(SECOND_B), true);
        pump();
        clear_received();
    }
    void child(const char* class_name, uint16_t id, uint32_t child_style, int x, int y, int w, int h)
    {
        create_window(class_name, "", child_style, Rect::from_size(x, y, w, h), m_window, id);
    }
    Handle item(uint16_t id) const { return get_dialog_item(m_window, id); }

    // The window's own loop: its dialog keys first, then the usual way.
    void press(uint16_t code, Param modifiers = 0)
    {
        backend().press_key(code, modifiers);
        Message message;
        for (int guard = 0; guard < 10000 && peek_message(message, 0, true); ++guard) {
            if (handle_dialog_keys(message))
                continue;
            translate_message(message);
            dispatch_message(message);
        }
    }
    uint16_t focused() const { return GetDlgCtrlID(get_focus()); }
    std::vector<uint16_t> clicks() const
    {
        std::vector<uint16_t> ids;
        for (const Received& command : received(msg::COMMAND))
            if (command.window == m_window && command.lparam == pack_command(item(command.wparam), notify::CLICKED))
                ids.push_back(command.wparam);
        return ids;
    }

    Handle m_window = 0;
};

TEST_F(WindowDialogKeysTest, TabReadsTheWindowAndStopsOnceInEachGroupOfRadioButtons)
{
    SetFocus(m_window);
    std::vector<uint16_t> forward;
    for (int step = 0; step < 8; ++step) {
        press(key::TAB);
        forward.push_back(focused());
    }
    // Row by row: the first group (none checked: its first) and the box
    // beside it, the second group (its checked one) and the field beside it.
    EXPECT_EQ(forward, (std::vector<uint16_t> { FIRST_A, BOX, SECOND_B, FIELD, ACCEPT, EXPLAIN, CANCEL, FIRST_A }));
    press(key::TAB, key::WITH_SHIFT);
    EXPECT_EQ(focused(), CANCEL);
    EXPECT_TRUE(clicks().empty()) << "moving the focus presses nothing";
}

TEST_F(WindowDialogKeysTest, ArrowsMoveWithinTheGroupAndCheckTheRadioButtonTheyReach)
{
    struct Case {
        uint16_t from;
        uint16_t key;
        uint16_t to;
        std::vector<uint16_t> clicked;
    };
    const Case cases[] = {
        { SECOND_B, key::DOWN, THIRD_B, { THIRD_B } },
        { THIRD_B, key::DOWN, FIRST_B, { FIRST_B } }, // round the group's end
        { FIRST_B, key::UP, THIRD_B, { THIRD_B } },
        { FIRST_A, key::RIGHT, SECOND_A, { SECOND_A } },
        { ACCEPT, key::RIGHT, EXPLAIN, {} }, // push buttons: the focus moves, nothing is pressed
        { ACCEPT, key::LEFT, CANCEL, {} },
        { BOX, key::DOWN, BOX, {} },
    };
    for (const Case& test : cases) {
        clear_received();
        SetFocus(item(test.from));
        press(test.key);
        EXPECT_EQ(focused(), test.to) << test.from << " then " << test.key;
        EXPECT_EQ(clicks(), test.clicked) << test.from << " then " << test.key;
    }
    EXPECT_TRUE(get_check(item(THIRD_B)));
    EXPECT_FALSE(get_check(item(FIRST_B))) << "a radio button reached is checked as a click checks it";
}

TEST_F(WindowDialogKeysTest, EnterPressesTheDefaultEscapeTheCancelAndSpaceKeepsTheFocus)
{
    const std::pair<uint16_t, uint16_t> enter[] = { { FIELD, ACCEPT }, { BOX, ACCEPT }, { EXPLAIN, EXPLAIN } };
    for (auto [focus, pressed] : enter) {
        clear_received();
        SetFocus(item(focus));
        press(key::ENTER);
        EXPECT_EQ(clicks(), std::vector<uint16_t> { pressed }) << "Enter with the focus on " << focus;
    }
    clear_received();
    SetFocus(item(FIELD));
    press(key::ESCAPE);
    EXPECT_EQ(clicks(), std::vector<uint16_t> { CANCEL });

    // A click's handler that gives the focus to the window leaves it on
    // the box when Space made the click.
    SetFocus(item(BOX));
    backend().key_down(key::SPACE);
    backend().key_up(key::SPACE);
    Message message;
    while (peek_message(message, 0, true)) {
        if (handle_dialog_keys(message))
            continue;
        translate_message(message);
        dispatch_message(message);
        if (message.id == msg::KEY_UP)
            SetFocus(m_window);
    }
    EXPECT_TRUE(get_check(item(BOX)));
    EXPECT_EQ(get_focus(), item(BOX));
}
