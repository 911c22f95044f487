/*
 * Tests the modal message box from the outside, with a scripted user on the headless backend.
 * message_box does not return until the box closes, so a test hands run_box a list of steps, and
 * the backend's idle hook takes one of them at each rest of the box's loop. Checks on the open box
 * therefore stand inside the steps, and checks on what it leaves behind come after run_box
 * returns. What a step injects is checked in a later step, once the loop has handled it.
 */
#include "platform/controls/Controls.h"
#include "platform/controls/MessageBox.h"
#include "support/HeadlessFixture.h"

#include <deque>
#include <functional>

using namespace platform;

// The program's main window behind the box, and a user who acts each time
// the box's loop rests, while the box is on the screen.
class MessageBoxTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        m_main = make_window(Rect::from_size(300, 250, 367, 270));
        pump();
        // Cleared only after the pump, so the messages of making the window are forgotten and
        // received_by_main finds only what came later.
        clear_received();
    }

    // The box is the active window while it is open.
    static Handle box() { return active_window(); }
    // Good only inside a step: once the box has closed, the active window is the main one, and the
    // lookup would go there.
    static Handle ok() { return get_dialog_item(box(), MessageBox::OK_ID); }
    // Halves are cut to whole pixels: a rectangle at 300, 250 of 367 by 270 has its centre at 300
    // + 183 = 483 and 250 + 135 = 385.
    static Point centre(const Rect& rect) { return { rect.left + rect.width() / 2, rect.top + rect.height() / 2 }; }
    void click(Point point) { backend().click(point.x, point.y); }

    // Runs the box with the steps as the user's actions; the box must be
    // gone after the last one.
    int run_box(std::vector<std::function<void()>> steps, std::string_view text = "Very Good!",
        MessageBoxIcon icon = MessageBoxIcon::none, std::string_view caption = "Numbrio")
    {
        // Replaces the whole queue, so steps left over from an earlier run in the same test cannot
        // leak into this one.
        m_steps.assign(steps.begin(), steps.end());
        backend().set_idle_hook([this] {
            // With no step left nobody would ever close the box and message_box would not return,
            // so the failure is noted and OK is clicked to end the loop.
            if (m_steps.empty()) {
                ADD_FAILURE() << "the box is still open after the last step";
                click(centre(window_rect(ok())));
                return;
            }
            // Moved out before the pop, which destroys the queue's front element; the step then
            // runs from the local copy.
            auto step = std::move(m_steps.front());
            m_steps.pop_front();
            step();
        });
        int result = message_box(text, caption, icon);
        // Left in place, the hook would take a later rest for a box that is still open, since the
        // queue is empty by then.
        backend().set_idle_hook(nullptr);
        return result;
    }

    // The fixture's record also holds messages of other windows, such as the box and its controls,
    // so the entries are filtered by window; their order stays.
    std::vector<Received> received_by_main(uint16_t message) const
    {
        std::vector<Received> matching;
        for (const Received& entry : received(message))
            if (entry.window == m_main)
                matching.push_back(entry);
        return matching;
    }

    Handle m_main = 0;
    // Empty after run_box when every step had its turn. Tests check this, because a box that
    // closes too early returns OK just the same.
    std::deque<std::function<void()>> m_steps;
};

TEST_F(MessageBoxTest, MessageBoxReturnsWhenOkIsChosen)
{
    struct Case {
        const char* name;
        // Runs inside the step, while the box is open, so it may ask for box() and ok().
        std::function<void()> choose;
    };
    const Case cases[] = {
        { "Enter", [this] { backend().press_key(key::ENTER); } },
        { "Space", [this] { backend().press_key(key::SPACE); } },
        { "Escape", [this] { backend().press_key(key::ESCAPE); } },
        { "a click on OK", [this] { click(centre(window_rect(ok()))); } },
        // The window manager's close, or its window destroyed by another program.
        { "the desktop closing it", [this] { backend().request_close(box()); } },
    };
    for (const Case& test : cases) {
        // Kept outside the step, because box() names another window once this one is gone.
        Handle shown = 0;
        // clang-format off
        int result = run_box({ [&] {
            shown = box();
            EXPECT_EQ(get_focus(), ok()) << "OK starts with the focus";
            test.choose();
        } }, "Very Good!\n7 + 5 = 12");
        // clang-format on
        EXPECT_EQ(result, message_box_result::OK) << test.name;
        EXPECT_TRUE(m_steps.empty()) << test.name;
        EXPECT_FALSE(is_window(shown)) << test.name << ": the box is gone";
        EXPECT_EQ(get_capture(), 0) << test.name;
        EXPECT_EQ(active_window(), m_main) << test.name << ": the main window is active again";
    }
    // Looked at after the loop, so it covers the runs of all the cases together.
    EXPECT_TRUE(backend().beeps().empty()) << "the box makes no sound";
}

// The window manager gives the keyboard to the window behind the box
// (Alt+Tab): that window takes no input while the box is open, so the box
// takes the keyboard back. Another program's window keeps it.
TEST_F(MessageBoxTest, MessageBoxTakesTheKeyboardBackFromTheWindowBehind)
{
    // Plays the window manager's report that a window became active; 0 stands for a window outside
    // this program.
    auto desktop_activates = [this](Handle window) {
        InputEvent event;
        event.type = InputEvent::Type::activated;
        event.window = window;
        backend().inject(event);
    };
    Handle shown = 0;
    int result = run_box({
        [&] {
            shown = box();
            desktop_activates(m_main);
        },
        [&] {
            // Checked one rest after the injection, so the loop has had time to handle it and to
            // take the keyboard back.
            EXPECT_EQ(active_window(), shown);
            EXPECT_EQ(get_focus(), get_dialog_item(shown, MessageBox::OK_ID));
            desktop_activates(0);
        },
        [&] {
            EXPECT_EQ(active_window(), 0) << "another program has the keyboard";
            // The box does not reclaim the keyboard from another program, so the desktop has to
            // hand it back before Enter can reach OK.
            desktop_activates(shown);
        },
        [&] {
            EXPECT_EQ(active_window(), shown);
            backend().press_key(key::ENTER);
        },
    });
    EXPECT_EQ(result, message_box_result::OK);
    EXPECT_TRUE(m_steps.empty());
}

TEST_F(MessageBoxTest, MessageBoxIgnoresPressesAnywhereButOk)
{
    // Taken before the box opens; the clicks below need a place on the main window in screen
    // coordinates.
    Rect main = window_rect(m_main);
    int result = run_box({
        [&] {
            Rect frame = window_rect(box());
            Rect text = window_rect(get_dialog_item(box(), MessageBox::TEXT_ID));
            // Four places that must not choose anything: the text, the box's own frame, the main
            // window near its lower left corner, and the desktop outside both.
            click(centre(text));
            click({ frame.left + 1, frame.top + 10 });
            click({ main.left + 20, main.bottom - 20 });
            click({ 5, 5 });
            // Pressed on OK, released off it: nothing is chosen.
            Point on_ok = centre(window_rect(ok()));
            backend().press_mouse(on_ok.x, on_ok.y);
            backend().move_mouse(on_ok.x, on_ok.y + 60);
            backend().release_mouse(on_ok.x, on_ok.y + 60);
        },
        [&] {
            // box() is merely whichever window is active, so the caption is compared as well.
            EXPECT_TRUE(is_window(box()) && get_window_text(box()) == "Numbrio") << "still open";
            EXPECT_FALSE(is_pushed(ok()));
            backend().press_key(key::ENTER);
        },
    });
    EXPECT_EQ(result, message_box_result::OK);
    EXPECT_TRUE(m_steps.empty()) << "the presses did not close the box";
    // Messages for the main window are held back while the box is open. Without this pump a press
    // waiting in the queue would go unseen and the next check would prove nothing.
    pump();
    EXPECT_TRUE(received_by_main(msg::LEFT_DOWN).empty()) << "no press reached the window behind";
}

TEST_F(MessageBoxTest, MessageBoxHoldsBackTheOtherWindowsMessagesAndDropsEarlierKeys)
{
    // Three things are left pending before the box opens: a posted message and a repaint, which
    // must outlast it, and a key, which must not.
    post_message(m_main, msg::COMMAND, 42, 0);
    invalidate(m_main);
    backend().press_key(key::ENTER); // typed before the box: not for it
    int result = run_box({ [&] {
        EXPECT_TRUE(received_by_main(msg::COMMAND).empty());
        EXPECT_TRUE(received_by_main(msg::PAINT).empty()) << "not redrawn while the box is open";
        // Tab must neither close the box nor keep the Enter after it from choosing OK.
        backend().press_key(key::TAB);
        backend().press_key(key::ENTER);
    } });
    EXPECT_EQ(result, message_box_result::OK);
    // Had the early Enter closed the box, this step would never have run and would still be
    // queued.
    EXPECT_TRUE(m_steps.empty()) << "the early Enter did not close the box";
    pump();
    // An assertion that stops the test, since the next line reads the first entry.
    ASSERT_EQ(received_by_main(msg::COMMAND).size(), 1u);
    EXPECT_EQ(received_by_main(msg::COMMAND)[0].wparam, 42);
    EXPECT_EQ(received_by_main(msg::PAINT).size(), 1u);
}

TEST_F(MessageBoxTest, MessageBoxLayout)
{
    struct Case {
        const char* name;
        MessageBoxIcon icon;
        std::string_view caption;
        // The empty caption is passed on as it is, not replaced by run_box's default, so the name
        // expected for it has to come from the box itself.
        const char* expected_caption;
    };
    const Case cases[] = {
        { "no icon, own caption", MessageBoxIcon::none, "Configure", "Configure" },
        { "an icon, no caption", MessageBoxIcon::stop, "", "Numbrio" },
    };
    const std::string text = "First line\nSecond line, longer than the first";
    for (const Case& test : cases) {
        // clang-format off
        run_box({ [&] {
            Rect outer = window_rect(box());
            EXPECT_EQ(get_window_text(box()), test.expected_caption) << test.name;
            // The middle of a 1024 by 768 screen. One pixel is allowed for odd sizes: a width of
            // 301 put at (1024 - 301) / 2 = 361 gives 361 + 150 = 511.
            EXPECT_LE(std::abs(outer.left + outer.width() / 2 - 512), 1) << test.name << ": centred";
            EXPECT_LE(std::abs(outer.top + outer.height() / 2 - 384), 1) << test.name << ": centred";
            EXPECT_TRUE(get_window_style(box()) & style::TOPMOST) << test.name;

            Handle label = get_dialog_item(box(), MessageBox::TEXT_ID);
            EXPECT_EQ(get_window_text(label), text);
            Rect inner = client_rect_on_screen(box());
            Rect text_rect = window_rect(label);
            // Without an icon the text starts one margin in. With one it starts after a margin,
            // the 32 pixels of the icon and a second margin.
            int expected_left = MessageBox::MARGIN + (test.icon == MessageBoxIcon::none ? 0 : 32 + MessageBox::MARGIN);
            EXPECT_EQ(text_rect.left - inner.left, expected_left) << test.name;
            // A lower bound of 16 pixels a line, which a text drawn on a single line would miss.
            EXPECT_GE(text_rect.height(), 2 * 16) << test.name << ": two lines";
            EXPECT_LE(text_rect.right, inner.right - MessageBox::MARGIN) << test.name;

            Rect button = window_rect(ok());
            EXPECT_GE(button.top, text_rect.bottom) << test.name << ": OK under the text";
            EXPECT_LE(std::abs(button.left + button.width() / 2 - (inner.left + inner.width() / 2)), 1) << test.name;
            // The kind of button fills only some bits of the style, so the others are masked off
            // before comparing.
            EXPECT_EQ(get_window_style(ok()) & style::BUTTON_KIND_MASK, style::DEFAULT_PUSH_BUTTON);
            backend().press_key(key::ENTER);
        } }, text, test.icon, test.caption);
        // clang-format on
    }
}

TEST_F(MessageBoxTest, MessageBoxScreenshotOfEachIcon)
{
    struct Case {
        const char* name;
        MessageBoxIcon icon;
        const char* text;
    };
    const Case cases[] = {
        { "stop", MessageBoxIcon::stop, "Error -012" },
        { "exclamation", MessageBoxIcon::exclamation, "Sorry, that is wrong!\n7 + 5 = 12" },
        { "question", MessageBoxIcon::question, "Save the settings?" },
        { "information", MessageBoxIcon::information, "Very Good!\n\n12 problems, 11 right" },
    };
    for (const Case& test : cases) {
        // clang-format off
        run_box({ [&] {
            // Taken inside the step, while the box is still on the screen.
            Surface shot = screenshot();
            save_png(shot, std::string("message_box_") + test.name);
            // The icon stands at the top left of the inner area.
            Rect inner = client_rect_on_screen(box());
            // Counts the pixels of the 32 by 32 square that differ from the plain background. More
            // than 200 of the 1024 must, so a missing icon fails while the exact drawing stays
            // free.
            int coloured = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    coloured += shot.pixel(inner.left + MessageBox::MARGIN + x, inner.top + MessageBox::MARGIN + y)
                        != system_color(SystemColor::button_face);
            EXPECT_GT(coloured, 200) << test.name;
            backend().press_key(key::ENTER);
        } }, test.text, test.icon, "");
        // clang-format on
    }
}

// The button that had the focus gives it to the box: while the box is open,
// the button shows no focus mark, so that only one control on the screen has
// one, though the loop lets no other window of the program repaint.
TEST_F(MessageBoxTest, TheControlThatLostTheFocusShowsNoFocusMarkWhileTheBoxIsOpen)
{
    Handle button = create_window("button", "Answer", style::VISIBLE | style::TAB_STOP, Rect::from_size(20, 20, 90, 30),
        m_main, 7);
    pump();
    // In screen coordinates, to cut the button out of a screenshot. The box must not cover this
    // place, or the comparison below would see the box instead.
    Rect place = window_rect(button);
    auto button_pixels = [&] {
        Surface screen = screenshot();
        Surface part(place.width(), place.height());
        for (int y = 0; y < place.height(); ++y)
            for (int x = 0; x < place.width(); ++x)
                part.set_pixel(x, y, screen.pixel(place.left + x, place.top + y));
        return part;
    };
    Surface unfocused = button_pixels();
    SetFocus(button);
    pump();
    // Shows that the focus mark changes the pixels at all; otherwise the comparison inside the
    // step would pass whatever the box did.
    ASSERT_FALSE(button_pixels().pixels() == unfocused.pixels()) << "the focus mark shows";
    // Leaves a repaint waiting on the main window. That it still waits inside the step shows that
    // the button lost its mark without the loop painting the main window.
    invalidate(m_main, nullptr, true);
    run_box({ [&] {
        EXPECT_NE(get_focus(), button);
        EXPECT_TRUE(button_pixels().pixels() == unfocused.pixels()) << "the button still shows its focus mark";
        EXPECT_FALSE(invalid_rect(m_main).is_empty()) << "the window itself still waits for its repaint";
        click(centre(window_rect(ok())));
    } });
}
