// Runs on a real X server (under xvfb_harness.sh).

#include "platform/backend/sdl/SdlBackend.h"

#include <gtest/gtest.h>
// Xlib's macros (None, Bool) would break gtest's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using platform::Rect;
using platform::Surface;
using platform::WindowView;

struct Found {
    Window window = 0;
    std::string title;
};

// The viewable windows under the root that carry a title.
std::vector<Found> titled_windows(Display* display)
{
    XSync(display, False);
    std::vector<Found> found;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes {};
        char* name = nullptr;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable
            && XFetchName(display, children[i], &name) && name) {
            found.push_back({ children[i], name });
        }
        if (name)
            XFree(name);
    }
    if (children)
        XFree(children);
    return found;
}

unsigned long pixel_at(Display* display, Window window, int x, int y)
{
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 0xFFFFFFFF;
    unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

WindowView alert_view(platform::Handle handle, const Rect& outer, const char* title, const Surface& pixels)
{
    WindowView view;
    view.window = handle;
    view.outer = outer;
    view.title = title;
    view.shown = true;
    view.topmost = true;
    view.pixels = &pixels;
    return view;
}

// An alert that comes after another takes over the first one's native
// window: it must show its own title, place, size and pixels, and leave no
// trace of the first.
TEST(DesktopWindows, TheNextAlertShowsItselfInTheWindowTheLastOneLeft)
{
    std::string error;
    std::unique_ptr<platform::SdlBackend> backend = platform::SdlBackend::open(error);
    ASSERT_TRUE(backend) << error;
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    size_t before = titled_windows(display).size();

    Surface red(120, 80, platform::rgb(255, 0, 0));
    backend->present(alert_view(1, Rect::from_size(100, 100, 120, 80), "First", red));
    auto shown = titled_windows(display);
    ASSERT_EQ(shown.size(), before + 1);
    EXPECT_EQ(shown.back().title, "First");
    backend->destroy_window(1);
    EXPECT_EQ(titled_windows(display).size(), before) << "the first alert is gone from the screen";

    Surface blue(160, 100, platform::rgb(0, 0, 255));
    backend->present(alert_view(2, Rect::from_size(300, 200, 160, 100), "Second", blue));
    shown = titled_windows(display);
    ASSERT_EQ(shown.size(), before + 1);
    const Found& second = shown.back();
    EXPECT_EQ(second.title, "Second");
    XWindowAttributes attributes {};
    XGetWindowAttributes(display, second.window, &attributes);
    EXPECT_EQ(attributes.x, 300);
    EXPECT_EQ(attributes.y, 200);
    EXPECT_EQ(attributes.width, 160);
    EXPECT_EQ(attributes.height, 100);
    EXPECT_EQ(pixel_at(display, second.window, 0, 0), 0x0000FFu);
    EXPECT_EQ(pixel_at(display, second.window, 159, 99), 0x0000FFu);

    backend->destroy_window(2);
    backend.reset();
    XCloseDisplay(display);
}

} // namespace
