#include "support/HeadlessFixture.h"

using namespace platform;

// A window manager has the last word on the desktop: it raises windows
// (Alt+Tab, a click), gives the keyboard to one of them or to another
// program, and each press reaches the window whose pixels it showed under
// the pointer. The platform follows, without asking the desktop again.

namespace {

class WindowManagerTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        // The front window covers the middle of the back one.
        m_back = make_window(Rect::from_size(100, 100, 400, 300), PLAIN_WINDOW, "Back");
        m_field = create_window("edit", "", style::VISIBLE | style::BORDER | style::TAB_STOP,
            Rect::from_size(20, 20, 100, 30), m_back, 7);
        m_front = make_window(Rect::from_size(200, 150, 300, 300), PLAIN_WINDOW, "Front");
        pump();
        clear_received();
    }

    void desktop_activates(Handle window)
    {
        InputEvent event;
        event.type = InputEvent::Type::activated;
        event.window = window;
        backend().inject(event);
        pump();
    }
    void desktop_stacks(std::vector<Handle> order)
    {
        InputEvent event;
        event.type = InputEvent::Type::restacked;
        event.stacking = std::move(order);
        backend().inject(event);
        pump();
    }
    // A press and release that the desktop handed to a window.
    void click_in(Handle window, Point screen)
    {
        for (auto type : { InputEvent::Type::mouse_down, InputEvent::Type::mouse_up }) {
            InputEvent event;
            event.type = type;
            event.window = window;
            event.position = screen;
            backend().inject(event);
        }
        pump();
    }
    static bool caption_active(Handle window)
    {
        Rect rect = window_rect(window);
        return screenshot().pixel(rect.left + 25, rect.top + 10) == system_color(SystemColor::active_caption);
    }
    static std::vector<Handle> presses()
    {
        std::vector<Handle> windows;
        for (const Received& entry : received(msg::LEFT_DOWN))
            windows.push_back(entry.window);
        return windows;
    }

    const Point m_overlap { 300, 250 };
    Handle m_back = 0;
    Handle m_field = 0;
    Handle m_front = 0;
};

} // namespace

TEST_F(WindowManagerTest, APressReachesTheWindowTheDesktopShowedUnderThePointer)
{
    ASSERT_EQ(window_from_point(m_overlap), m_front) << "the platform's own order has the front window on top";
    // The desktop raised the back window, and the platform has not heard yet.
    click_in(m_back, m_overlap);
    EXPECT_EQ(presses(), std::vector<Handle> { m_back });
    EXPECT_EQ(active_window(), m_back);
    // Where the desktop names no window, or one the point lies outside of,
    // the platform's order decides.
    clear_received();
    click_in(0, { 450, 420 });
    click_in(m_back, { 450, 420 });
    EXPECT_EQ(presses(), (std::vector<Handle> { m_front, m_front }));
}

TEST_F(WindowManagerTest, TheDesktopsStackingAndActiveWindowAreFollowed)
{
    set_focus(m_field);
    desktop_activates(m_front);
    ASSERT_EQ(active_window(), m_front);

    desktop_stacks({ m_front, m_back });
    EXPECT_EQ(window_from_point(m_overlap), m_back) << "raised by the desktop";
    desktop_activates(m_back);
    EXPECT_EQ(active_window(), m_back);
    EXPECT_EQ(get_focus(), m_field) << "the field the back window's focus was in has it again";
    EXPECT_TRUE(caption_active(m_back));
    EXPECT_FALSE(caption_active(m_front));

    // Another program's window: none of the program's is active, none has
    // the keyboard, and the one that comes back has its focus again.
    desktop_activates(0);
    EXPECT_EQ(active_window(), 0);
    EXPECT_EQ(get_focus(), 0);
    EXPECT_FALSE(caption_active(m_back));
    desktop_activates(m_back);
    EXPECT_EQ(get_focus(), m_field);

    // A hidden window is no longer the desktop's to activate: the word is older.
    show_window(m_front, false);
    pump();
    desktop_activates(m_front);
    EXPECT_EQ(active_window(), m_back);
}

TEST_F(WindowManagerTest, TheDesktopsActivationEndsAHeldPress)
{
    set_capture(m_front);
    desktop_activates(m_back);
    EXPECT_EQ(get_capture(), 0) << "the pointer went with the keyboard";
    EXPECT_EQ(received(msg::CAPTURE_LOST).size(), 1u);
}
