/*
 * Runs a virtual X server and looks at it as an outside client: it finds windows, reads pixels and
 * injects input. open goes in a fixed order, XTest first, then Xvfb, the connection and, if asked,
 * openbox, and a failure at any step destroys the half-built Screen, which ends what was started.
 * The connection is kept as a void pointer and turned back by as_display. A caller usually goes
 * from shown_windows to place or grab, and must allow for a window that vanishes in between, which
 * those two report as an empty result.
 */
#include "Screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

namespace bench {

namespace {

Display* as_display(void* connection)
{
    return static_cast<Display*>(connection);
}

// A window may go between the question and the answer; that is no error here.
int ignore_errors(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

size_t Screen::Image::count(uint32_t colour) const
{
    // Only exact matches count, and grab clears the top byte, so a colour with anything in that
    // byte is never found in a grabbed image.
    return static_cast<size_t>(std::count(pixels.begin(), pixels.end(), colour));
}

size_t Screen::Image::differences(const Image& larger, int x, int y) const
{
    size_t count = 0;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            int outer_x = x + column;
            int outer_y = y + row;
            bool inside = outer_x >= 0 && outer_y >= 0 && outer_x < larger.width && outer_y < larger.height;
            size_t outer_index = static_cast<size_t>(outer_y) * larger.width + outer_x;
            size_t index = static_cast<size_t>(row) * width + column;
            // A pixel that falls outside the larger image counts as different. With a 2 by 1 image
            // at x = -1, y = 0, column 0 is counted unseen and column 1 is compared with the
            // larger image's column 0. The inside test must come first, because outer_index means
            // nothing for a negative place.
            if (!inside || larger.pixels[outer_index] != pixels[index])
                ++count;
        }
    }
    return count;
}

std::unique_ptr<Screen> Screen::open(bool window_manager)
{
    std::unique_ptr<Screen> screen(new Screen());
    // The library is left loaded, since the three function pointers lead into it. Without it they
    // stay null, and open gives up before any process is started.
    void* xtest = dlopen("libXtst.so.6", RTLD_NOW);
    if (xtest) {
        screen->m_fake_motion = reinterpret_cast<decltype(m_fake_motion)>(dlsym(xtest, "XTestFakeMotionEvent"));
        screen->m_fake_button = reinterpret_cast<decltype(m_fake_button)>(dlsym(xtest, "XTestFakeButtonEvent"));
        screen->m_fake_key = reinterpret_cast<decltype(m_fake_key)>(dlsym(xtest, "XTestFakeKeyEvent"));
    }
    if (!screen->m_fake_motion || !screen->m_fake_button || !screen->m_fake_key) {
        std::fprintf(stderr, "bench: libXtst.so.6 is needed to inject input\n");
        return nullptr;
    }
    screen->m_server.emplace(std::vector<std::string> { "Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24",
                                 "-nolisten", "tcp", "-noreset" },
        std::vector<std::string> {}, true);
    // Xvfb picks a free display itself and writes its number to descriptor 3, so a line "1"
    // becomes the display ":1". The wait is at most ten seconds.
    auto number = screen->m_server->read_line(10000);
    if (!number) {
        std::fprintf(stderr, "bench: Xvfb did not start\n");
        return nullptr;
    }
    screen->m_display = ":" + *number;
    // Xlib's default handler ends the process on a protocol error, such as a question about a
    // window just closed. With this one the request returns a failure that the methods below test
    // for. The handler holds for the whole process.
    XSetErrorHandler(ignore_errors);
    for (int attempt = 0; attempt < 100 && !screen->m_connection; ++attempt) {
        screen->m_connection = XOpenDisplay(screen->m_display.c_str());
        if (!screen->m_connection)
            sleep_milliseconds(50);
    }
    if (!screen->m_connection) {
        std::fprintf(stderr, "bench: no connection to Xvfb on %s\n", screen->m_display.c_str());
        return nullptr;
    }
    if (window_manager) {
        // Openbox runs its start-up command once it manages windows; one
        // mapped before that would never be framed.
        std::string ready = "/tmp/numbrio-bench-openbox." + std::to_string(getpid());
        // A file left by an earlier process with the same pid would pass for openbox being ready.
        unlink(ready.c_str());
        screen->m_window_manager.emplace(
            std::vector<std::string> { "openbox", "--sm-disable", "--startup", "touch " + ready },
            std::vector<std::string> { "DISPLAY=" + screen->m_display }, true);
        int attempt = 0;
        for (; attempt < 200 && access(ready.c_str(), F_OK) != 0; ++attempt)
            sleep_milliseconds(50);
        unlink(ready.c_str());
        // The count reaches 200 only when the file was not seen in 200 tries 50 ms apart, about
        // ten seconds.
        if (attempt == 200) {
            std::fprintf(stderr, "bench: openbox did not start\n");
            return nullptr;
        }
    }
    return screen;
}

Screen::~Screen()
{
    // The clients go before the server: openbox first, then this connection, then Xvfb. Xlib ends
    // the process when its server goes away under an open connection that is still used.
    m_window_manager.reset();
    if (m_connection)
        XCloseDisplay(as_display(m_connection));
    m_server.reset();
}

void Screen::collect(WindowId window, int depth, std::vector<std::pair<long, WindowId>>& found)
{
    Display* display = as_display(m_connection);
    XWindowAttributes attributes {};
    // The root, at depth 0, is only a starting point and skips these tests. A window that is not
    // viewable is dropped with its whole subtree.
    if (depth > 0) {
        if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
            return;
        XClassHint hint {};
        // A class hint marks a program's own window, as opposed to a bare frame. The search stops
        // there, so its inner windows are not listed, and one under 64 pixels either way is left
        // out.
        if (XGetClassHint(display, window, &hint)) {
            XFree(hint.res_name);
            XFree(hint.res_class);
            if (attributes.width >= 64 && attributes.height >= 64)
                found.emplace_back(static_cast<long>(attributes.width) * attributes.height, window);
            return;
        }
    }
    // Windows at depth 4 are still examined above, but their children are not asked for.
    if (depth >= 4)
        return;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return;
    for (unsigned i = 0; i < count; ++i)
        collect(children[i], depth + 1, found);
    if (children)
        XFree(children);
}

std::vector<Screen::WindowId> Screen::shown_windows()
{
    std::vector<std::pair<long, WindowId>> found;
    collect(DefaultRootWindow(as_display(m_connection)), 0, found);
    // Areas sort downwards, so 367 by 270 (99090) comes before 236 by 128 (30208). Windows of
    // equal area keep the order in which collect met them.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<WindowId> windows;
    for (const auto& [area, window] : found)
        windows.push_back(window);
    return windows;
}

std::optional<Screen::Place> Screen::place(WindowId window)
{
    Display* display = as_display(m_connection);
    XWindowAttributes attributes {};
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return std::nullopt;
    Window child = 0;
    Place place { 0, 0, attributes.width, attributes.height };
    // The position in the attributes is relative to the parent, which may be a window manager's
    // frame, so the window's own origin is translated to root coordinates instead.
    if (!XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &place.x, &place.y, &child))
        return std::nullopt;
    return place;
}

std::optional<Screen::Image> Screen::grab(WindowId window, const Place& part)
{
    // The part is in the window's own coordinates, not the screen's. A part that reaches outside
    // the window makes the request fail, and the result is empty.
    XImage* image = XGetImage(as_display(m_connection), window, part.x, part.y, static_cast<unsigned>(part.width),
        static_cast<unsigned>(part.height), AllPlanes, ZPixmap);
    if (!image)
        return std::nullopt;
    Image grabbed { part.width, part.height, {} };
    grabbed.pixels.reserve(static_cast<size_t>(part.width) * part.height);
    for (int y = 0; y < part.height; ++y) {
        // Rows are stepped by bytes_per_line because they may be padded beyond the width.
        const char* row = image->data + static_cast<ptrdiff_t>(y) * image->bytes_per_line;
        for (int x = 0; x < part.width; ++x) {
            uint32_t pixel = 0;
            // The usual layout is copied four bytes at a time, which spares a call per pixel;
            // XGetPixel handles the others.
            if (image->bits_per_pixel == 32 && image->byte_order == LSBFirst)
                std::memcpy(&pixel, row + 4 * x, 4);
            else
                pixel = static_cast<uint32_t>(XGetPixel(image, x, y));
            // The top byte carries no colour and may hold anything, so it is cleared for
            // comparisons to work.
            grabbed.pixels.push_back(pixel & 0xFFFFFF);
        }
    }
    XDestroyImage(image);
    return grabbed;
}

std::optional<Screen::Image> Screen::grab_screen()
{
    Display* display = as_display(m_connection);
    return grab(DefaultRootWindow(display),
        { 0, 0, DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display)) });
}

void Screen::move_pointer(int x, int y)
{
    // The -1 stands for the screen the pointer is on, and x and y are root coordinates. Without
    // the flush the event would wait in Xlib's buffer until some later request sent it.
    m_fake_motion(m_connection, -1, x, y, 0);
    XFlush(as_display(m_connection));
}

void Screen::press_button(bool down)
{
    // Button 1 is the main one. A click takes two calls, down and then up.
    m_fake_button(m_connection, 1, down ? 1 : 0, 0);
    XFlush(as_display(m_connection));
}

void Screen::press_return()
{
    Display* display = as_display(m_connection);
    // XTest takes keycodes, which depend on the server's keyboard map, so the keysym is looked up
    // on this connection.
    unsigned code = XKeysymToKeycode(display, XK_Return);
    m_fake_key(m_connection, code, 1, 0);
    m_fake_key(m_connection, code, 0, 0);
    XFlush(display);
}

} // namespace bench
