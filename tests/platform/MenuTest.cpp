/*
 * Drives a window's menu bar through simulated mouse and keyboard input and checks the commands,
 * highlight, mouse capture and window layout that result. Input is queued in the backend first,
 * and pump() then delivers it, running the menu's tracking loop inside itself. Where a test has to
 * look at the bar halfway, it gives when_idle() steps, which run one at a time when that loop has
 * no input left. The fixture builds the window and its bar afresh for each test.
 */
#include "platform/controls/Menu.h"
#include "platform/controls/MenuBar.h"
#include "support/HeadlessFixture.h"

#include <deque>
#include <functional>

using namespace platform;

namespace {
// One entry of the bar: the id sent when it is chosen, and its text, where the ampersand marks the
// letter that chooses it from the keyboard.
struct Item {
    uint16_t id;
    const char* text;
};
constexpr Item ITEMS[] = { { 901, "&Quit" }, { 902, "&Configure" }, { 903, "&About" }, { 904, "&Help" } };
}

// A window like the program's main window, with its four-item menu bar.
class MenuTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        m_window = make_window(Rect::from_size(328, 249, 367, 270),
            style::CAPTION | style::SYSTEM_MENU | style::MINIMIZE_BOX | style::VISIBLE, "Numbrio");
        m_menu = CreateMenu();
        for (const Item& item : ITEMS)
            AppendMenu(m_menu, item.id, item.text);
        SetMenu(m_window, m_menu);
        // Messages from opening the window are delivered and then forgotten, so a test finds only
        // what its own input caused.
        pump();
        clear_received();
        // A tracking loop that waits where no test expects it fails at once.
        when_idle({});
    }

    // The ids of the menu commands the window received, in order.
    std::vector<uint16_t> menu_commands() const
    {
        // Commands to other windows, and those with a nonzero lparam, are left out, so an empty
        // result means no menu choice reached this window.
        std::vector<uint16_t> ids;
        for (const Received& command : received(msg::COMMAND))
            if (command.window == m_window && command.lparam == 0)
                ids.push_back(command.wparam);
        return ids;
    }

    Point item_centre(size_t index) const
    {
        // The rectangle is already in screen positions, as the mouse calls expect, so the result
        // can be passed to them unchanged.
        Rect item = MenuBar::item_screen_rect(m_window, index);
        return { item.left + item.width() / 2, item.top + item.height() / 2 };
    }

    // The pixel of the bar's framebuffer at a screen point.
    Color screen_pixel(Point point) const
    {
        // The picture of the window starts at its outer corner, frame included: with the window at
        // 328, screen column 330 is column 2 of the picture.
        Rect outer = window_rect(m_window);
        return window_shot(m_window).pixel(point.x - outer.left, point.y - outer.top);
    }

    // Each step runs when the platform next rests, as a user who looks at the
    // screen before acting. A loop still waiting after the last step is a
    // fault: it gets Escape and a release so that the test ends.
    void when_idle(std::vector<std::function<void()>> steps)
    {
        // This replaces any steps still queued. The steps usually hold references to a test's
        // locals, so pump() must run them before the test returns.
        m_steps.assign(steps.begin(), steps.end());
        backend().set_idle_hook([this] {
            if (m_steps.empty()) {
                ADD_FAILURE() << "still waiting for input after the last step";
                backend().press_key(key::ESCAPE);
                backend().release_mouse(0, 0);
                return;
            }
            // The step leaves the queue before it runs. If it makes the loop rest again, the next
            // step follows instead of the same one.
            auto step = std::move(m_steps.front());
            m_steps.pop_front();
            step();
        });
    }

    // Zero stands for no window and no menu. Both are filled in by SetUp().
    Handle m_window = 0;
    Handle m_menu = 0;
    std::deque<std::function<void()>> m_steps;
};

TEST_F(MenuTest, MenuItemsLieInARowOnTheBar)
{
    Rect outer = window_rect(m_window);
    // The first item may start just inside the one-pixel frame. After that, each item must start
    // at or beyond the right side of the one before, so items may touch but not overlap.
    int previous_right = outer.left + 1;
    for (size_t index = 0; index < std::size(ITEMS); ++index) {
        Rect item = MenuBar::item_screen_rect(m_window, index);
        EXPECT_GE(item.left, previous_right) << index;
        EXPECT_GE(item.top, outer.top + 21) << "below the caption";
        // The bar has rows 21 to 40 of the window, 20 in all, and the inner area begins at row 41.
        EXPECT_LE(item.bottom, outer.top + 41) << "above the inner area";
        EXPECT_GT(item.width(), 2 * MenuBar::ITEM_PADDING) << index;
        previous_right = item.right;
    }
    // An index one past the last item gives an empty rectangle.
    EXPECT_TRUE(MenuBar::item_screen_rect(m_window, std::size(ITEMS)).is_empty());
}

TEST_F(MenuTest, MenuClickOnAnItemSendsItsId)
{
    for (size_t index = 0; index < std::size(ITEMS); ++index) {
        // Each round must start with no commands, since the comparison below expects exactly one
        // id and not those of earlier rounds.
        clear_received();
        Point centre = item_centre(index);
        // Press and release are both queued before pump() runs, so the tracking loop has the
        // release at hand and never rests.
        backend().click(centre.x, centre.y);
        pump();
        EXPECT_EQ(menu_commands(), std::vector<uint16_t> { ITEMS[index].id }) << ITEMS[index].text;
    }
    EXPECT_EQ(MenuBar::selected_item(m_window), -1) << "the highlight goes with the release";
}

TEST_F(MenuTest, MenuItemIsHighlightedOnlyWhileThePointerIsOverIt)
{
    Point about = item_centre(2);
    Rect item = MenuBar::item_screen_rect(m_window, 2);
    Point padding { item.left + 2, about.y }; // beside the text, where only the ground shows
    Point inner = { window_rect(m_window).left + 100, window_rect(m_window).top + 120 };
    // The press waits in the queue. pump() starts the tracking loop with it, and the steps below
    // then run inside that loop.
    backend().move_mouse(about.x, about.y);
    backend().press_mouse(about.x, about.y);
    when_idle({
        [&] {
            EXPECT_EQ(MenuBar::selected_item(m_window), 2);
            EXPECT_EQ(screen_pixel(padding), system_color(SystemColor::highlight));
            // The move is the last act of the step: it gives the loop something to handle, and its
            // effect shows at the next rest.
            backend().move_mouse(inner.x, inner.y);
        },
        [&] {
            EXPECT_EQ(MenuBar::selected_item(m_window), -1) << "moved off";
            EXPECT_EQ(screen_pixel(padding), system_color(SystemColor::menu));
            backend().move_mouse(about.x, about.y);
        },
        [&] {
            EXPECT_EQ(MenuBar::selected_item(m_window), 2) << "moved back";
            backend().move_mouse(inner.x, inner.y);
            // Releasing over the inner area ends the loop without a choice, so no further step is
            // needed.
            backend().release_mouse(inner.x, inner.y);
        },
    });
    pump();
    EXPECT_TRUE(menu_commands().empty()) << "released off the item";
    // The loop must give the mouse back even when nothing was chosen, or later clicks would still
    // go to this window.
    EXPECT_EQ(get_capture(), 0);
}

TEST_F(MenuTest, MenuReleaseOnAnotherItemChoosesNothing)
{
    Point quit = item_centre(0);
    Point help = item_centre(3);
    backend().move_mouse(quit.x, quit.y);
    backend().press_mouse(quit.x, quit.y);
    backend().move_mouse(help.x, help.y);
    backend().release_mouse(help.x, help.y);
    pump();
    // Neither the item pressed nor the item under the release may send its command: a choice needs
    // both on the same item.
    EXPECT_TRUE(menu_commands().empty());
}

TEST_F(MenuTest, MenuAltWithAMnemonicChoosesItsItem)
{
    struct Case {
        uint16_t letter;
        std::vector<uint16_t> expected;
    };
    // No item has Z as its letter, so that case shows that an unmatched letter sends nothing.
    const Case cases[] = { { 'Q', { 901 } }, { 'C', { 902 } }, { 'A', { 903 } }, { 'H', { 904 } }, { 'Z', {} } };
    for (const Case& test : cases) {
        clear_received();
        // Alt is told by the modifier on the letter's own messages. No press of the Alt key itself
        // is sent.
        backend().key_down(test.letter, key::WITH_ALT);
        backend().key_up(test.letter, key::WITH_ALT);
        pump();
        EXPECT_EQ(menu_commands(), test.expected) << static_cast<char>(test.letter);
    }
}

TEST_F(MenuTest, MenuKeyboardSelectsTheBar)
{
    struct Case {
        const char* name;
        // Each key is paired with its modifiers. F10 is sent first for each case and selects item
        // 0.
        std::vector<std::pair<uint16_t, Param>> keys; // after F10
        std::vector<uint16_t> expected;
    };
    // clang-format off
    const Case cases[] = {
        { "Enter chooses the first", { { key::ENTER, 0 } }, { 901 } },
        { "Right, Enter", { { key::RIGHT, 0 }, { key::ENTER, 0 } }, { 902 } },
        { "Left wraps to the last", { { key::LEFT, 0 }, { key::ENTER, 0 } }, { 904 } },
        { "Right past the end wraps", { { key::RIGHT, 0 }, { key::RIGHT, 0 }, { key::RIGHT, 0 }, { key::RIGHT, 0 },
                                            { key::ENTER, 0 } },
            { 901 } },
        { "a letter chooses its item", { { 'A', 0 } }, { 903 } },
        { "Escape leaves", { { key::ESCAPE, 0 }, { key::ENTER, 0 } }, {} },
        { "F10 again leaves", { { key::F10, 0 }, { key::ENTER, 0 } }, {} },
    };
    // clang-format on
    for (const Case& test : cases) {
        clear_received();
        backend().press_key(key::F10);
        for (auto [code, modifiers] : test.keys)
            backend().press_key(code, modifiers);
        // The whole key sequence is queued by now, so the loop finds its end without resting.
        pump();
        EXPECT_EQ(menu_commands(), test.expected) << test.name;
        // However a case ends, the bar must be left. A selection still held would change the
        // meaning of the next case's keys.
        EXPECT_EQ(MenuBar::selected_item(m_window), -1) << test.name;
        EXPECT_EQ(get_capture(), 0) << test.name;
    }
}

TEST_F(MenuTest, MenuAltAloneSelectsTheBarAndAClickElsewhereLeavesIt)
{
    // Alt pressed and released with no other key between acts like F10. With a letter it would be
    // a mnemonic instead.
    backend().key_down(key::ALT);
    backend().key_up(key::ALT);
    Rect outer = window_rect(m_window);
    when_idle({
        [&] {
            EXPECT_EQ(MenuBar::selected_item(m_window), 0) << "the first item shows the keyboard is on the bar";
            // This point is in the inner area, below the bar, so the click leaves the bar without
            // touching an item.
            backend().click(outer.left + 100, outer.top + 120);
        },
    });
    pump();
    EXPECT_EQ(MenuBar::selected_item(m_window), -1);
    EXPECT_TRUE(menu_commands().empty());
    EXPECT_TRUE(received(msg::LEFT_DOWN).empty()) << "the click that leaves the bar does nothing else";

    // A click on an item while the keyboard holds the bar chooses it.
    backend().press_key(key::F10);
    // The F10 above is still queued here. The click must wait for the step, when the keyboard
    // already holds the bar.
    Point help = item_centre(3);
    when_idle({ [&] { backend().click(help.x, help.y); } });
    pump();
    EXPECT_EQ(menu_commands(), std::vector<uint16_t> { 904 });
}

TEST_F(MenuTest, MenuSetMenuGivesAndTakesTheBarsHeight)
{
    Handle plain = make_window(Rect::from_size(10, 10, 200, 150));
    // Caption and frame take 22 rows: 21 above the inner area and 1 below it. A window 150 high
    // keeps 128.
    EXPECT_EQ(client_rect(plain).height(), 150 - 22);
    Handle menu = CreateMenu();
    ASSERT_TRUE(AppendMenu(menu, 1, "&File"));
    ASSERT_TRUE(SetMenu(plain, menu));
    // The bar takes its 20 rows from the inner area, 128 to 108, while the window's outer size
    // stays. The inner top moves from 21 to 41.
    EXPECT_EQ(client_rect(plain).height(), 150 - 22 - 20);
    EXPECT_EQ(client_rect_on_screen(plain).top, 10 + 41);
    EXPECT_EQ(client_rect(plain).width(), 198) << "the width stays";
    ASSERT_TRUE(SetMenu(plain, 0));
    EXPECT_EQ(client_rect(plain).height(), 150 - 22);
    EXPECT_EQ(GetMenu(plain), 0);

    Handle child = create_window("plain", "", style::VISIBLE, Rect::from_size(5, 5, 20, 20), plain, 3);
    // SetMenu() reports failure both for a window that cannot carry a bar and for a handle of the
    // wrong kind.
    EXPECT_FALSE(SetMenu(child, menu)) << "a child has no menu bar";
    EXPECT_FALSE(SetMenu(plain, child)) << "a window is no menu";
}

TEST_F(MenuTest, MenuSetMenuRepaintsTheWholeInnerArea)
{
    // Clearing the invalid area first means that what is found below comes from SetMenu(). There
    // is no pump() in between, as a repaint would empty the area again.
    validate(m_window);
    SetMenu(m_window, 0);
    // Both rectangles are read after the bar has gone, so the rows it used to cover must be
    // included.
    EXPECT_EQ(invalid_rect(m_window), client_rect(m_window));
}

TEST_F(MenuTest, MenuDestroyMenuDetachesItFirst)
{
    // The height is taken while the bar is still there, to show below that destroying the menu
    // gives the window 20 rows back.
    int height_with_bar = client_rect(m_window).height();
    ASSERT_TRUE(DestroyMenu(m_menu));
    EXPECT_EQ(GetMenu(m_window), 0);
    EXPECT_EQ(client_rect(m_window).height(), height_with_bar + 20);
    EXPECT_FALSE(DestroyMenu(m_menu)) << "destroyed twice";
    // A destroyed handle is refused by each call that takes a menu, and the window stays without a
    // bar.
    EXPECT_FALSE(AppendMenu(m_menu, 1, "&Gone"));
    EXPECT_FALSE(SetMenu(m_window, m_menu));

    backend().key_down('Q', key::WITH_ALT);
    pump();
    EXPECT_TRUE(menu_commands().empty()) << "no bar, no commands";
}

TEST_F(MenuTest, MenuScreenshotWithAnItemHighlighted)
{
    Point configure = item_centre(1);
    backend().move_mouse(configure.x, configure.y);
    backend().press_mouse(configure.x, configure.y);
    std::string path;
    // The picture has to be taken inside the step, because the highlight lasts only while the
    // button is held. The release that follows lets the loop end.
    when_idle({ [&] {
        path = save_png(screenshot(), "menu_bar_highlighted");
        backend().release_mouse(configure.x, configure.y);
    } });
    pump();
    EXPECT_EQ(menu_commands(), std::vector<uint16_t> { 902 });
    Surface saved;
    // The pixels are read back from the file, so saving is checked as well. If the step never ran,
    // the path is empty and the test stops here.
    ASSERT_TRUE(read_png(path, saved));
    Rect item = MenuBar::item_screen_rect(m_window, 1);
    // Two pixels in from the item's corner lies its padding, clear of the text, so the colour
    // there is the ground's.
    EXPECT_EQ(saved.pixel(item.left + 2, item.top + 2), system_color(SystemColor::highlight));
    Rect quit = MenuBar::item_screen_rect(m_window, 0);
    EXPECT_EQ(saved.pixel(quit.left + 2, quit.top + 2), system_color(SystemColor::menu));
    // Row 40 is the last of the bar's rows, just above the inner area.
    EXPECT_EQ(saved.pixel(quit.left + 2, window_rect(m_window).top + 40), system_color(SystemColor::frame))
        << "the line under the bar";
}
