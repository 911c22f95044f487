// Runs on a real X server (under xvfb_harness.sh).

#include "platform/backend/sdl/SdlBackend.h"

#include <gtest/gtest.h>
// Xlib's macros (None, Bool) would break gtest's headers.
#include <X11/Xlib.h>

#include <memory>
#include <string>

namespace {

// The window manager destroying a frame that SDL still asks about ended the
// program with it: Xlib's own handler exits on any error.
TEST(DesktopErrors, ARequestAboutAWindowThatHasGoneLeavesTheProgramRunning)
{
    std::string error;
    std::unique_ptr<platform::SdlBackend> backend = platform::SdlBackend::open(error);
    ASSERT_TRUE(backend) << error;

    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    Window root = DefaultRootWindow(display);
    Window gone = XCreateSimpleWindow(display, root, 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(display, gone);
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display, gone, root, 0, 0, &x, &y, &child);
    XSync(display, False);

    XWindowAttributes attributes {};
    EXPECT_NE(XGetWindowAttributes(display, root, &attributes), 0);
    EXPECT_EQ(attributes.width, backend->screen_width());
    XCloseDisplay(display);
}

} // namespace
