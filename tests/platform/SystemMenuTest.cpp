/*
 * Drives a window's system menu with simulated mouse and keyboard input and checks the messages
 * and the window state that follow. A test usually queues the input that opens the menu, hands
 * when_idle the steps to take while the menu waits, and then calls pump, during which those steps
 * run. The fixture keeps the owner window and the queue of steps, and the idle hook takes one step
 * from it at each rest. Results are read from the recorded messages, so they are cleared once a
 * new window has settled.
 */
#include "platform/controls/SystemMenu.h"
#include "support/HeadlessFixture.h"

#include <deque>
#include <functional>

using namespace platform;

// A window with a system menu and a minimise box, and a user who acts on
// what the screen shows each time the platform rests.
class SystemMenuTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        open_owner();
        // A menu that waits where no test expects it fails at once.
        when_idle({});
    }

    // The plain window closes on its close command, so each case that may
    // choose Close starts with a new one.
    void open_owner()
    {
        // On the first call m_window is still 0, and later it may name a window that a chosen
        // Close has already destroyed.
        destroy_window(m_window);
        m_window = make_window(Rect::from_size(200, 150, 300, 200),
            style::CAPTION | style::SYSTEM_MENU | style::MINIMIZE_BOX | style::VISIBLE, "Owner");
        // The messages caused by creating the window are handled first and then forgotten, so a
        // test sees only what its own input brings about.
        pump();
        clear_received();
    }

    // The middle of the system-menu box at the caption's left end.
    Point system_box() const
    {
        // The point lies 11 pixels in from the outer corner both ways: an outer rectangle starting
        // at (200, 150) gives (211, 161).
        Rect outer = window_rect(m_window);
        return { outer.left + 1 + 10, outer.top + 1 + 10 };
    }
    static Point centre(const Rect& rect) { return { rect.left + rect.width() / 2, rect.top + rect.height() / 2 }; }
    void click(Point point) { backend().click(point.x, point.y); }

    // Other windows' messages are left out, and the order of arrival is kept, so a test can
    // compare the whole list and notice a command sent twice.
    std::vector<uint16_t> system_commands() const
    {
        std::vector<uint16_t> commands;
        for (const Received& command : received(msg::SYSTEM_COMMAND))
            if (command.window == m_window)
                commands.push_back(command.wparam);
        return commands;
    }

    // Replaces any steps left from before. The hook captures this fixture, so it relies on the
    // fixture being alive whenever it runs.
    void when_idle(std::vector<std::function<void()>> steps)
    {
        m_steps.assign(steps.begin(), steps.end());
        backend().set_idle_hook([this] {
            // An empty queue means the menu waits for input that nobody will send. Escape puts it
            // away so that pump can return and the test fails instead of hanging.
            if (m_steps.empty()) {
                ADD_FAILURE() << "the system menu still waits after the last step";
                backend().press_key(key::ESCAPE);
                return;
            }
            // The step leaves the queue before it runs. If its action makes the platform rest
            // again, or sets new steps, the hook finds the next step and does not repeat this one.
            auto step = std::move(m_steps.front());
            m_steps.pop_front();
            step();
        });
    }

    Handle m_window = 0;
    std::deque<std::function<void()>> m_steps;
};

TEST_F(SystemMenuTest, SystemMenuCloseClosesTheWindow)
{
    click(system_box());
    when_idle({ [&] {
        // A fatal assertion inside a step ends only that step; the test's own checks after pump
        // still run.
        ASSERT_NE(SystemMenu::open_menu(), 0);
        EXPECT_EQ(active_window(), m_window) << "the owner keeps the activation";
        click(centre(SystemMenu::item_screen_rect(m_window, system_command::CLOSE)));
    } });
    pump();
    // The choice must pass through each stage once: a system command, then a close message, then
    // the window is gone.
    EXPECT_EQ(system_commands(), std::vector<uint16_t> { system_command::CLOSE });
    EXPECT_EQ(received(msg::CLOSE).size(), 1u);
    EXPECT_FALSE(is_window(m_window)) << "the plain window's default closes it";
    EXPECT_EQ(SystemMenu::open_menu(), 0);
}

TEST_F(SystemMenuTest, SystemMenuMinimizeMinimizes)
{
    click(system_box());
    // The item's rectangle is looked up when the step runs, so the click goes to where the item is
    // while the menu is open.
    when_idle({ [&] { click(centre(SystemMenu::item_screen_rect(m_window, system_command::MINIMIZE))); } });
    pump();
    EXPECT_EQ(system_commands(), std::vector<uint16_t> { system_command::MINIMIZE });
    EXPECT_TRUE(is_minimized(m_window));
}

TEST_F(SystemMenuTest, SystemMenuIsPutAwayWithoutACommand)
{
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    // None of these cases closes or moves the window, so one window and one set of points serve
    // them all.
    Rect outer = window_rect(m_window);
    // Halfway along a caption 300 wide, clear of the system box on the left and the minimise box
    // on the right.
    Point caption { outer.left + 150, outer.top + 10 };
    // The owner covers 200 to 500 across and 150 to 350 down, so this point is outside it.
    Point elsewhere { 20, 700 };
    const Case cases[] = {
        { "Escape", [&] { backend().press_key(key::ESCAPE); } },
        { "a press on the caption", [&] { click(caption); } },
        { "a press on the desktop", [&] { click(elsewhere); } },
        { "Alt alone", [&] { backend().key_down(key::ALT); backend().key_up(key::ALT); } },
    };
    for (const Case& test : cases) {
        clear_received();
        click(system_box());
        when_idle({ [&] { test.act(); } });
        pump();
        EXPECT_TRUE(system_commands().empty()) << test.name;
        EXPECT_EQ(SystemMenu::open_menu(), 0) << test.name;
        EXPECT_TRUE(is_window(m_window)) << test.name;
        // The mouse capture must be free again after each way of leaving, or later mouse input
        // would still go to the holder of the capture.
        EXPECT_EQ(get_capture(), 0) << test.name;
    }
}

TEST_F(SystemMenuTest, SystemMenuKeyboardChoosesItems)
{
    struct Case {
        const char* name;
        std::vector<uint16_t> keys;
        uint16_t expected;
        bool opened_by_alt_space = false;
    };
    // The menu holds Minimize, a line and Close. The first Down lands on Minimize after a click
    // and after Alt+Space alike, so neither way of opening it selects an item beforehand.
    const Case cases[] = {
        { "Down, Enter", { key::DOWN, key::ENTER }, system_command::MINIMIZE },
        { "Down twice steps over the line", { key::DOWN, key::DOWN, key::ENTER }, system_command::CLOSE },
        { "Up wraps to the last", { key::UP, key::ENTER }, system_command::CLOSE },
        { "the mnemonic of Close", { 'C' }, system_command::CLOSE },
        { "opened by Alt+Space, Down, Enter", { key::DOWN, key::ENTER }, system_command::MINIMIZE, true },
        { "opened by Alt+Space, the mnemonic", { 'C' }, system_command::CLOSE, true },
    };
    for (const Case& test : cases) {
        // Several cases choose Close, which destroys the window, so each case needs its own.
        open_owner();
        if (test.opened_by_alt_space)
            backend().press_key(key::SPACE, key::WITH_ALT);
        else
            click(system_box());
        when_idle({ [&] {
            for (uint16_t code : test.keys)
                backend().press_key(code);
        } });
        pump();
        EXPECT_EQ(system_commands(), std::vector<uint16_t> { test.expected }) << test.name;
    }
}

// No steps are given here, so the queue is empty from SetUp, and a menu left waiting by the first
// click would be reported as a failure.
TEST_F(SystemMenuTest, SystemMenuDoubleClickOnTheBoxCloses)
{
    Point box = system_box();
    backend().double_click(box.x, box.y);
    pump();
    EXPECT_EQ(system_commands(), std::vector<uint16_t> { system_command::CLOSE });
    EXPECT_FALSE(is_window(m_window));
}

TEST_F(SystemMenuTest, SystemMenuHasMinimizeOnlyWithAMinimizeBox)
{
    Handle plain = make_window(Rect::from_size(600, 150, 300, 200), style::CAPTION | style::SYSTEM_MENU | style::VISIBLE);
    // An empty rectangle means that the menu has no such item. The rectangles can be asked for
    // while the menu is closed.
    EXPECT_TRUE(SystemMenu::item_screen_rect(plain, system_command::MINIMIZE).is_empty());
    Rect close = SystemMenu::item_screen_rect(plain, system_command::CLOSE);
    EXPECT_FALSE(close.is_empty());
    // The box ends 21 pixels below the window's top edge, so for a top of 150 the first possible
    // row for the item is 171.
    EXPECT_GE(close.top, window_rect(plain).top + 21) << "the menu drops from under the box";
    EXPECT_FALSE(SystemMenu::item_screen_rect(m_window, system_command::MINIMIZE).is_empty());
}

TEST_F(SystemMenuTest, SystemMenuCloseReachesOnlyWindowsWithASystemMenu)
{
    Handle without = make_window(Rect::from_size(600, 150, 300, 200), style::CAPTION | style::VISIBLE, "Without");
    pump();
    clear_received();
    Rect outer = window_rect(without);
    click({ outer.left + 11, outer.top + 11 }); // where a system box would be: only the caption
    backend().press_key(key::SPACE, key::WITH_ALT);
    backend().press_key(key::F4, key::WITH_ALT);
    pump();
    EXPECT_TRUE(received(msg::CLOSE).empty());
    EXPECT_TRUE(is_window(without));
    EXPECT_EQ(SystemMenu::open_menu(), 0);

    // The same key now goes to a window that does have a system menu, which shows that Alt+F4
    // works and that the window before ignored it for want of that style.
    activate_window(m_window);
    backend().press_key(key::F4, key::WITH_ALT);
    pump();
    EXPECT_FALSE(is_window(m_window)) << "Alt+F4 closes the window with a system menu";
}

TEST_F(SystemMenuTest, SystemMenuMinimizeBoxMinimizes)
{
    Rect outer = window_rect(m_window);
    // The minimise box is the last one at the right end, so its middle is found by the same 11
    // pixels, counted from the right edge: 500 gives 489.
    click({ outer.right - 1 - 10, outer.top + 1 + 10 });
    pump();
    EXPECT_TRUE(is_minimized(m_window));
}

TEST_F(SystemMenuTest, SystemMenuScreenshot)
{
    click(system_box());
    Rect close = SystemMenu::item_screen_rect(m_window, system_command::CLOSE);
    std::string path;
    // Moving the pointer and taking the picture are separate steps, so the platform handles the
    // move and draws the selection before the screenshot is taken. Escape then ends the menu, and
    // pump can return.
    when_idle({
        [&] { backend().move_mouse(centre(close).x, centre(close).y); },
        [&] {
            path = save_png(screenshot(), "system_menu_open");
            backend().press_key(key::ESCAPE);
        },
    });
    pump();
    Surface saved;
    ASSERT_TRUE(read_png(path, saved));
    // Two pixels in from the corner is the item's background rather than its text, so the pixel
    // shows the selection colour alone.
    EXPECT_EQ(saved.pixel(close.left + 2, close.top + 2), system_color(SystemColor::highlight))
        << "the item under the pointer is selected";
    Rect minimize = SystemMenu::item_screen_rect(m_window, system_command::MINIMIZE);
    EXPECT_EQ(saved.pixel(minimize.left + 2, minimize.top + 2), system_color(SystemColor::menu));
}

// An item the program appends stands below Close, behind a line of its own,
// and comes to the window as the command of its id, by a click or its letter.
TEST_F(SystemMenuTest, SystemMenuAppendedItemIsTheWindowsCommand)
{
    constexpr uint16_t PRACTICE = 905;
    struct Case {
        const char* name;
        bool by_letter;
    };
    // Each round has a new owner, so its menu starts without the item that the previous round
    // appended.
    for (const Case& test : { Case { "a click", false }, Case { "its letter", true } }) {
        open_owner();
        Handle items = get_system_menu(m_window);
        ASSERT_NE(items, 0);
        EXPECT_EQ(get_system_menu(m_window), items) << "one menu a window";
        // The ampersand marks P as the item's letter, and the three escaped bytes are an ellipsis
        // in UTF-8.
        ASSERT_TRUE(append_menu(items, PRACTICE, "&Practice\xE2\x80\xA6"));
        Rect close = SystemMenu::item_screen_rect(m_window, system_command::CLOSE);
        Rect appended = SystemMenu::item_screen_rect(m_window, PRACTICE);
        ASSERT_FALSE(appended.is_empty()) << test.name;
        // Strictly greater: an item directly under Close, with no room for a line, would fail.
        EXPECT_GT(appended.top, close.bottom) << "below Close, past a line";
        click(system_box());
        when_idle({ [&] {
            if (test.by_letter)
                backend().press_key('P');
            else
                click(centre(appended));
        } });
        pump();
        // The id arrives first as a system command and then, exactly once, as an ordinary command
        // with the same id, whichever way the item was chosen.
        EXPECT_EQ(system_commands(), std::vector<uint16_t> { PRACTICE }) << test.name;
        std::vector<Received> commands = received(msg::COMMAND);
        ASSERT_EQ(commands.size(), 1u) << test.name;
        EXPECT_EQ(commands[0].wparam, PRACTICE);
        EXPECT_EQ(commands[0].lparam, 0) << "a menu's command, from no control";
        EXPECT_TRUE(is_window(m_window));
    }
    // No window gives no menu, and the answer is 0.
    EXPECT_EQ(get_system_menu(0), 0);
}
