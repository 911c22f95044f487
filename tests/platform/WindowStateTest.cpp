#include "support/HeadlessFixture.h"

using namespace platform;

namespace {

// The desktop minimises a window, as "show desktop" or its task bar does.
void minimise_from_the_desktop(Handle window)
{
    InputEvent event;
    event.type = InputEvent::Type::minimized;
    event.window = window;
    headless_backend().inject(event);
}

bool shows_on_the_screen(Handle window)
{
    Surface screen = screenshot();
    Rect rect = window_rect(window);
    // The caption, beside its title, has the active caption colour only where the window shows.
    return screen.pixel(rect.left + 25, rect.top + 10) == system_color(SystemColor::active_caption);
}

} // namespace

// Showing a window means showing it in its normal state: whether it stayed
// shown while minimised, or was hidden and is shown again, it comes back to
// the screen, and the keyboard goes to what can be seen.
TEST_F(HeadlessTest, ShowingAMinimisedWindowRestoresIt)
{
    for (bool hidden_between : { false, true }) {
        SCOPED_TRACE(hidden_between ? "hidden while minimised" : "shown all along");
        Handle behind = make_window(Rect::from_size(10, 10, 200, 150), style::CAPTION | style::VISIBLE, "Behind");
        Handle window = make_window(Rect::from_size(300, 200, 200, 150));
        pump();
        minimise_from_the_desktop(window);
        pump();
        ASSERT_TRUE(is_minimized(window));
        ASSERT_FALSE(shows_on_the_screen(window));
        if (hidden_between)
            show_window(window, false);
        show_window(window, true);
        pump();
        EXPECT_FALSE(is_minimized(window));
        EXPECT_EQ(active_window(), window);
        EXPECT_TRUE(shows_on_the_screen(window));
        destroy_window(window);
        destroy_window(behind);
    }
}
