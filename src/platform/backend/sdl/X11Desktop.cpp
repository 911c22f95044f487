/*
 * Talks to the X server directly for what SDL leaves out: the text density, the pointer's state,
 * window states and news from the window manager. Apart from xft_dpi, which opens a connection of
 * its own, the functions borrow SDL's connection through x11_info and fall back to a neutral
 * answer when the window is not an X11 one. X events arrive wrapped in SDL_SYSWMEVENT:
 * hear_of_destroyed_windows enables them behind a filter, and destroyed_window and
 * window_manager_news then read them. The news also needs hear_of_window_manager to have run, as
 * it fills the atoms that the later calls share.
 */
#include "X11Desktop.h"

#include "X11Keys.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace platform {

std::optional<double> xft_dpi()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return std::nullopt;
    std::optional<double> dpi;
    // The resource database is a text of "name:\tvalue" lines, as xrdb loads it.
    if (const char* resources = XResourceManagerString(display)) {
        // The string belongs to the display connection, so it has to be parsed before
        // XCloseDisplay.
        std::string_view text(resources);
        constexpr std::string_view NAME = "Xft.dpi:";
        for (size_t start = 0; start < text.size();) {
            size_t end = text.find('\n', start);
            std::string_view line = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
            if (line.starts_with(NAME)) {
                // The copy gives strtod the terminating zero that a view into the text lacks. From
                // "Xft.dpi:\t144" the value is "\t144"; strtod skips the tab and gives 144.
                std::string value(line.substr(NAME.size()));
                char* parsed_end = nullptr;
                double number = std::strtod(value.c_str(), &parsed_end);
                // An unmoved parsed_end means that no number was found. The scan goes on after a
                // match, so the last valid line wins and a bad one leaves an earlier value in
                // place.
                if (parsed_end != value.c_str() && number > 0)
                    dpi = number;
            }
            if (end == std::string_view::npos)
                break;
            start = end + 1;
        }
    }
    XCloseDisplay(display);
    return dpi;
}

namespace {

bool x11_info(SDL_Window* window, SDL_SysWMinfo& info)
{
    // SDL compares this version with its own before it fills in the rest, so it must be set first.
    // The info may be used only when this function returns true.
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

} // namespace

bool left_button_down_now(SDL_Window* window)
{
    SDL_SysWMinfo info;
    if (!x11_info(window, info))
        return true;
    ::Window root = 0;
    ::Window child = 0;
    int root_x = 0, root_y = 0, x = 0, y = 0;
    unsigned int mask = 0;
    // The call also gives False when the pointer is on another screen than the window; the button
    // then counts as down, as it does without X.
    if (!XQueryPointer(info.info.x11.display, info.info.x11.window, &root, &child, &root_x, &root_y, &x, &y, &mask))
        return true;
    return (mask & Button1Mask) != 0;
}

} // namespace platform

namespace platform {

void cancel_window_manager_move(SDL_Window* window)
{
    SDL_SysWMinfo info;
    if (!x11_info(window, info))
        return;
    Display* display = info.info.x11.display;
    constexpr long MOVE_RESIZE_CANCEL = 11;
    // Zeroed, so the root position in data.l[0] and data.l[1], which a cancel has no use for, goes
    // out as 0.
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = info.info.x11.window;
    event.xclient.message_type = XInternAtom(display, "_NET_WM_MOVERESIZE", False);
    event.xclient.format = 32;
    event.xclient.data.l[2] = MOVE_RESIZE_CANCEL;
    event.xclient.data.l[3] = Button1;
    event.xclient.data.l[4] = 1; // from an ordinary program
    // Window managers listen on the root window with these masks, so the message goes there and
    // names the window it is about in xclient.window.
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
}

} // namespace platform

namespace platform {

bool move_hidden_window(SDL_Window* window, int x, int y)
{
    SDL_SysWMinfo info;
    if (!x11_info(window, info))
        return false;
    XMoveWindow(info.info.x11.display, info.info.x11.window, x, y);
    // Xlib only queues the request; the flush sends it without waiting for an answer. A true
    // result therefore means that the move was asked for, not that it has happened.
    XFlush(info.info.x11.display);
    return true;
}

// A window manager that frames windows gives a withdrawn one back to the root
// window, and marks the windows it manages with WM_STATE, which it takes away
// or sets to withdrawn once it has let a window go. Either alone could be
// seen before the window manager has even finished taking the window (the
// frame comes before the mark), or, with one that does not frame windows,
// not at all.
static bool still_held(Display* display, ::Window window)
{
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    // A failed query counts as let go, so the wait does not run on for a window that cannot be
    // asked about.
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return false;
    if (children)
        XFree(children);
    // A parent other than the root is a window manager's frame around the window.
    if (parent != root)
        return true;
    Atom property = XInternAtom(display, "WM_STATE", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    constexpr long WITHDRAWN = 0;
    // Only the first item, the state itself, is read. Xlib hands 32-bit items over as longs, hence
    // the cast. A missing property gives no items and so counts as not marked.
    bool marked = XGetWindowProperty(display, window, property, 0, 1, False, property, &type, &format, &items,
                      &after, &data)
            == Success
        && data && items > 0 && format == 32 && reinterpret_cast<long*>(data)[0] != WITHDRAWN;
    if (data)
        XFree(data);
    return marked;
}

void wait_until_let_go(SDL_Window* window)
{
    SDL_SysWMinfo info;
    if (!x11_info(window, info))
        return;
    constexpr int MOST_MILLISECONDS = 500;
    // The test comes before the delay, so a window already let go costs no wait. After 500 rounds
    // of at least a millisecond it gives up without telling the caller.
    for (int waited = 0; waited < MOST_MILLISECONDS && still_held(info.info.x11.display, info.info.x11.window);
         ++waited)
        SDL_Delay(1);
}

// A mapped window's states are asked of the window manager by a message
// (adding, so that states it already has stay as they are).
void keep_window_states(SDL_Window* window)
{
    SDL_SysWMinfo info;
    if (!x11_info(window, info))
        return;
    Display* display = info.info.x11.display;
    Uint32 flags = SDL_GetWindowFlags(window);
    // One message can carry two states, which lets the task bar and the pager go together; a 0 in
    // data.l[2] means there is no second one.
    auto ask = [&](const char* first, const char* second) {
        constexpr long ADD = 1;
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = info.info.x11.window;
        event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = ADD;
        event.xclient.data.l[1] = static_cast<long>(XInternAtom(display, first, False));
        event.xclient.data.l[2] = second ? static_cast<long>(XInternAtom(display, second, False)) : 0;
        event.xclient.data.l[3] = 1; // from an ordinary program
        XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
            &event);
    };
    if (flags & SDL_WINDOW_ALWAYS_ON_TOP)
        ask("_NET_WM_STATE_ABOVE", nullptr);
    if (flags & SDL_WINDOW_SKIP_TASKBAR)
        ask("_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER");
    // One flush sends whatever messages were queued above.
    XFlush(display);
}

// The same states, for the same flags, as SDL names when it makes a window.
void ask_for_window_states(SDL_Window* window)
{
    SDL_SysWMinfo info;
    if (!x11_info(window, info))
        return;
    Display* display = info.info.x11.display;
    Uint32 flags = SDL_GetWindowFlags(window);
    // Room for the most that can be set: one state for staying on top and two for the task bar
    // flag.
    Atom states[3];
    int count = 0;
    if (flags & SDL_WINDOW_ALWAYS_ON_TOP)
        states[count++] = XInternAtom(display, "_NET_WM_STATE_ABOVE", False);
    if (flags & SDL_WINDOW_SKIP_TASKBAR) {
        states[count++] = XInternAtom(display, "_NET_WM_STATE_SKIP_TASKBAR", False);
        states[count++] = XInternAtom(display, "_NET_WM_STATE_SKIP_PAGER", False);
    }
    Atom property = XInternAtom(display, "_NET_WM_STATE", False);
    // Written straight to the property, since the window is not mapped yet and the window manager
    // reads it at the map. Replacing the whole list, or deleting it when no flag is set, leaves no
    // stale state behind. The X server handles a connection's requests in order, so a map
    // requested afterwards on it finds the states in place.
    if (count > 0)
        XChangeProperty(display, info.info.x11.window, property, XA_ATOM, 32, PropModeReplace,
            reinterpret_cast<unsigned char*>(states), count);
    else
        XDeleteProperty(display, info.info.x11.window, property);
}

} // namespace platform

namespace platform {

namespace {

int keep_event(void*, SDL_Event* event)
{
    // SDL drops an event when its filter returns 0. Everything that is not a raw X event passes;
    // of those, destroyed windows, keys and window manager news are kept.
    return event->type != SDL_SYSWMEVENT || destroyed_window(*event) != 0 || is_x11_key_event(*event)
        || window_manager_news(*event) != WindowManagerNews::none;
}

} // namespace

void hear_of_destroyed_windows()
{
    // The filter is in place before the raw events are enabled, so none of them reaches the queue
    // unsifted.
    SDL_SetEventFilter(keep_event, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

unsigned long destroyed_window(const SDL_Event& event)
{
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return 0;
    const XEvent& x_event = event.syswm.msg->msg.x11.event;
    // 0 can stand for "no such event" because X gives no window that number.
    return x_event.type == DestroyNotify ? x_event.xdestroywindow.window : 0;
}

void ready_to_destroy_gone_window(SDL_Window* window)
{
    SDL_SysWMinfo info;
    if (!x11_info(window, info))
        return;
    XEvent unmap {};
    unmap.xunmap.type = UnmapNotify;
    unmap.xunmap.display = info.info.x11.display;
    unmap.xunmap.event = info.info.x11.window;
    unmap.xunmap.window = info.info.x11.window;
    // Goes to the head of Xlib's local queue and nothing is sent to the server. It has to happen
    // before SDL is told to destroy the window, as SDL's wait then finds this unmap.
    XPutBackEvent(info.info.x11.display, &unmap);
}

unsigned long x11_window(SDL_Window* window)
{
    SDL_SysWMinfo info;
    return x11_info(window, info) ? info.info.x11.window : 0;
}

} // namespace platform

namespace platform {

namespace {

// The atoms of the one display the program talks to, asked for once.
struct NewsAtoms {
    Atom active = None;
    Atom stacking = None;
};
// Both stay None until hear_of_window_manager fills them; until then there is no news and the
// lists read from the root window are empty.
NewsAtoms s_news_atoms;

std::vector<unsigned long> root_windows_property(SDL_Window* window, Atom property)
{
    SDL_SysWMinfo info;
    std::vector<unsigned long> windows;
    if (property == None || !x11_info(window, info))
        return windows;
    Display* display = info.info.x11.display;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    // Counted in 32-bit items, one per window; a longer list would be cut after the first 4096.
    constexpr long MOST_WINDOWS = 4096;
    if (XGetWindowProperty(display, DefaultRootWindow(display), property, 0, MOST_WINDOWS, False, XA_WINDOW, &type,
            &format, &items, &after, &data)
            == Success
        && data && type == XA_WINDOW && format == 32) {
        // Xlib hands 32-bit items over as longs.
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        // Copied out, because Xlib's buffer is freed just below.
        windows.assign(values, values + items);
    }
    if (data)
        XFree(data);
    return windows;
}

} // namespace

void hear_of_window_manager(SDL_Window* window)
{
    SDL_SysWMinfo info;
    if (!x11_info(window, info))
        return;
    Display* display = info.info.x11.display;
    // False has the atom made if nobody has used the name yet, so a window manager that starts
    // later is still recognised.
    s_news_atoms.active = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    s_news_atoms.stacking = XInternAtom(display, "_NET_CLIENT_LIST_STACKING", False);
    // Added to what SDL itself asked of the root window, if anything.
    ::Window root = DefaultRootWindow(display);
    XWindowAttributes attributes {};
    // XSelectInput replaces this client's whole mask for the window, so what was already selected
    // is read first and kept.
    long mask = XGetWindowAttributes(display, root, &attributes) ? attributes.your_event_mask : 0;
    XSelectInput(display, root, mask | PropertyChangeMask);
    XFlush(display);
}

WindowManagerNews window_manager_news(const SDL_Event& event)
{
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return WindowManagerNews::none;
    const XEvent& x_event = event.syswm.msg->msg.x11.event;
    // The None test keeps an event without an atom from matching atoms not yet filled in. Property
    // changes on windows other than the root are no news.
    if (x_event.type != PropertyNotify || x_event.xproperty.atom == None
        || x_event.xproperty.window != DefaultRootWindow(x_event.xproperty.display))
        return WindowManagerNews::none;
    // The event says only that the property changed; the new value is fetched with active_x_window
    // or, for the order, x_stacking.
    if (x_event.xproperty.atom == s_news_atoms.active)
        return WindowManagerNews::active_window;
    if (x_event.xproperty.atom == s_news_atoms.stacking)
        return WindowManagerNews::stacking;
    return WindowManagerNews::none;
}

unsigned long active_x_window(SDL_Window* window)
{
    std::vector<unsigned long> active = root_windows_property(window, s_news_atoms.active);
    // The property holds a single window. A window manager may write 0 there when none is active,
    // which comes out the same as a missing property.
    return active.empty() ? 0 : active.front();
}

std::vector<unsigned long> x_stacking(SDL_Window* window)
{
    // An empty list can also mean that the property could not be read, not just that no window is
    // managed.
    return root_windows_property(window, s_news_atoms.stacking);
}

} // namespace platform
