// Runs on a real X server (under xvfb_harness.sh).

#include "platform/backend/sdl/SdlBackend.h"

#include <gtest/gtest.h>
// Xlib's macros (None, Bool) would break gtest's headers.
#include <X11/Xlib.h>

#include <memory>
#include <string>

namespace {

// Asks where a window that has just been destroyed is, and waits for the answer.
void ask_about_a_window_that_has_gone(Display* display)
{
    Window root = DefaultRootWindow(display);
    Window gone = XCreateSimpleWindow(display, root, 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(display, gone);
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display, gone, root, 0, 0, &x, &y, &child);
    XSync(display, False);
}

// The window manager destroying a frame that SDL still asks about, or a
// wake-up that SDL sends to a window being closed, ended the program: Xlib's
// own handler exits on any error, and SDL puts back at its end the handler
// it found at its start.
TEST(DesktopErrors, RequestsAboutWindowsThatHaveGoneLeaveTheProgramRunning)
{
    std::string error;
    std::unique_ptr<platform::SdlBackend> backend = platform::SdlBackend::open(error);
    ASSERT_TRUE(backend) << error;
    int screen_width = backend->screen_width();
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);

    ask_about_a_window_that_has_gone(display);
    backend.reset();
    ask_about_a_window_that_has_gone(display);

    XWindowAttributes attributes {};
    EXPECT_NE(XGetWindowAttributes(display, DefaultRootWindow(display), &attributes), 0);
    EXPECT_EQ(attributes.width, screen_width);
    XCloseDisplay(display);
}

} // namespace
