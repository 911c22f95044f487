// Runs on a real X server (under xvfb_harness.sh).

#include "platform/backend/sdl/SdlBackend.h"

#include <gtest/gtest.h>
// Xlib's macros (None, Bool) would break gtest's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>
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
    int x = 0; // on the screen, whether or not a window manager framed it
    int y = 0;
    int width = 0;
    int height = 0;
};

// Windows that carry a title, at the top level or in a window manager's
// frame, bottom first.
void collect(Display* display, Window parent, int depth, std::vector<Found>& found)
{
    Window root = 0, up = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes {};
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            Found window { children[i], name, 0, 0, attributes.width, attributes.height };
            Window child = 0;
            XTranslateCoordinates(display, children[i], root, 0, 0, &window.x, &window.y, &child);
            found.push_back(window);
            XFree(name);
        } else if (depth < 2) {
            collect(display, children[i], depth + 1, found);
        }
    }
    if (children)
        XFree(children);
}

std::vector<Found> titled_windows(Display* display)
{
    XSync(display, False);
    std::vector<Found> found;
    collect(display, DefaultRootWindow(display), 0, found);
    return found;
}

// A window manager frames and shows a window some time after the program
// has asked; without one, the first look is the answer.
std::vector<Found> titled_windows_once(Display* display, size_t count)
{
    std::vector<Found> found = titled_windows(display);
    for (int attempt = 0; attempt < 200 && found.size() != count; ++attempt) {
        usleep(10000);
        found = titled_windows(display);
    }
    return found;
}

// The states the window manager gives the window (or, without one, those the
// program asked for).
std::vector<std::string> window_states(Display* display, Window window)
{
    std::vector<std::string> states;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM,
            &type, &format, &count, &after, &data)
            == Success
        && data) {
        for (unsigned long i = 0; i < count; ++i) {
            char* name = XGetAtomName(display, reinterpret_cast<Atom*>(data)[i]);
            states.push_back(name ? name : "");
            if (name)
                XFree(name);
        }
        XFree(data);
    }
    return states;
}

bool has(const std::vector<std::string>& states, const char* state)
{
    return std::find(states.begin(), states.end(), state) != states.end();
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

// Each alert after the first takes over a native window another one left,
// when one of its size is there: it must show its own title, place, size and
// pixels, leave no trace of the one before, and, under a window manager too,
// stand above the other windows and off the task bar.
TEST(DesktopWindows, EachNextAlertShowsItselfInTheWindowTheLastOneLeft)
{
    std::string error;
    std::unique_ptr<platform::SdlBackend> backend = platform::SdlBackend::open(error);
    ASSERT_TRUE(backend) << error;
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    size_t before = titled_windows(display).size();

    struct Alert {
        const char* title;
        Rect outer;
        platform::Color colour;
        unsigned long pixel;
    };
    const Alert alerts[] = {
        { "First", Rect::from_size(100, 100, 120, 80), platform::rgb(255, 0, 0), 0xFF0000 },
        { "Second", Rect::from_size(300, 200, 160, 100), platform::rgb(0, 0, 255), 0x0000FF },
        { "Third", Rect::from_size(420, 260, 160, 100), platform::rgb(0, 255, 0), 0x00FF00 },
        { "Fourth", Rect::from_size(100, 100, 120, 80), platform::rgb(255, 255, 0), 0xFFFF00 },
    };
    platform::Handle handle = 1;
    for (const Alert& alert : alerts) {
        SCOPED_TRACE(alert.title);
        Surface pixels(alert.outer.width(), alert.outer.height(), alert.colour);
        backend->present(alert_view(handle, alert.outer, alert.title, pixels));
        auto shown = titled_windows_once(display, before + 1);
        ASSERT_EQ(shown.size(), before + 1);
        const Found& found = shown.back();
        EXPECT_EQ(found.title, alert.title);
        EXPECT_EQ(found.x, alert.outer.left);
        EXPECT_EQ(found.y, alert.outer.top);
        EXPECT_EQ(found.width, alert.outer.width());
        EXPECT_EQ(found.height, alert.outer.height());
        EXPECT_EQ(pixel_at(display, found.window, 0, 0), alert.pixel);
        EXPECT_EQ(pixel_at(display, found.window, found.width - 1, found.height - 1), alert.pixel);
        auto states = window_states(display, found.window);
        EXPECT_TRUE(has(states, "_NET_WM_STATE_ABOVE")) << "the alert stands above the other windows";
        EXPECT_TRUE(has(states, "_NET_WM_STATE_SKIP_TASKBAR")) << "the alert stays off the task bar";
        backend->destroy_window(handle++);
        EXPECT_EQ(titled_windows_once(display, before).size(), before) << "the alert is gone from the screen";
    }

    backend.reset();
    XCloseDisplay(display);
}

} // namespace
