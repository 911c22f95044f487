/*
 * Checks the keyboard handling of dialogs: Tab, Enter, Space, Escape and mnemonic letters. The
 * fixture builds one dialog and runs a loop that offers each message to is_dialog_message() and
 * dispatches it only if it was not taken. Tests queue keys through the backend, run that loop,
 * then look at the focus and at the click notifications the dialog received. The last test also
 * runs the ordinary pump() to show that Tab and Enter act this way only through that call.
 */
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

TEST_F(DialogKeysTest, DialogTabMovesAmongVisibleEnabledTabStopsAndWraps)
{
    SetFocus(item(YES));
    std::vector<uint16_t> forward;
    // Five steps make a full round: the hidden, disabled and untabbed buttons are passed over, and
    // the last step wraps from OK to YES.
    for (int step = 0; step < 5; ++step) {
        press(key::TAB);
        forward.push_back(GetDlgCtrlID(get_focus()));
    }
    EXPECT_EQ(forward, (std::vector<uint16_t> { NO, NAME, SOUND, OK, YES }));

    std::vector<uint16_t> backward;
    for (int step = 0; step < 5; ++step) {
        press(key::TAB, key::WITH_SHIFT);
        backward.push_back(GetDlgCtrlID(get_focus()));
    }
    EXPECT_EQ(backward, (std::vector<uint16_t> { OK, SOUND, NAME, NO, YES }));
    EXPECT_TRUE(clicks().empty()) << "moving the focus presses nothing";
}

TEST_F(DialogKeysTest, DialogTabFromTheDialogItselfGoesToTheFirstOrLastStop)
{
    SetFocus(m_dialog);
    press(key::TAB);
    EXPECT_EQ(get_focus(), item(YES));
    SetFocus(m_dialog);
    press(key::TAB, key::WITH_SHIFT);
    EXPECT_EQ(get_focus(), item(OK));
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
