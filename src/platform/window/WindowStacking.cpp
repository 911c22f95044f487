// The order of the top-level windows, which one is active, which window has
// the keyboard's focus and which one holds the mouse.

#include "WindowApi.h"
#include "WindowInternals.h"
#include "WindowStyle.h"

#include <algorithm>

namespace platform {

namespace internal {

// The order holds the bottom window first, so those without TOPMOST go to the front of the list.
// The partition must be stable, or windows of the same kind would change places: A, T, B with T
// topmost becomes A, B, T.
void keep_topmost_on_top()
{
    auto& order = state().z_order();
    std::stable_partition(order.begin(), order.end(), [](Handle handle) {
        Window* window = find_window(handle);
        return !(window->style & style::TOPMOST);
    });
}

// Clears the fields directly rather than through set_focus or release_capture, so the window that
// goes is sent no KILL_FOCUS, CAPTURE_LOST or ACTIVATE from here.
void forget_window(Window& window)
{
    Platform& platform = state();
    Handle handle = window.handle();
    if (platform.capture == handle)
        platform.capture = 0;
    if (platform.focus == handle)
        platform.focus = 0;
    if (platform.active == handle)
        platform.active = 0;
    platform.queue().discard_for(handle);
}

void activate_topmost_showing_window()
{
    auto& order = state().z_order();
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (Window* next = find_window(*it); next && is_showing(*next)) {
            // Leaves the loop at once: the activation sends messages, whose handlers may reorder
            // the list this iterator points into.
            activate_window(*it);
            return;
        }
    state().active = 0;
}

// A press that a button, a menu or a box holds ends as when its window is
// left (a box takes the mouse back in its own loop): the desktop gave the
// pointer and the keyboard to another window.
static void cancel_held_press(Handle activated)
{
    Handle capture = state().capture;
    // With 0 any capture is ended; otherwise one held inside the activated window, or by a child
    // of it, stays.
    if (capture && (!activated || top_level_of(capture) != activated))
        release_capture();
}

void follow_desktop_activation(Handle handle)
{
    Platform& platform = state();
    if (!handle) {
        Handle previous = platform.active;
        Window* old = find_window(previous);
        if (!old)
            return;
        cancel_held_press(0);
        // Must come before set_focus(0) below, which wipes the focus this remembers.
        if (platform.focus && is_descendant(platform.focus, previous))
            old->focus_child = platform.focus;
        // Cleared before the message goes out, so a handler that asks for the active window
        // already gets 0.
        platform.active = 0;
        old->note_frame_changed();
        send_message(previous, msg::ACTIVATE, 0);
        set_focus(0);
        return;
    }
    Window* window = find_window(handle);
    // The desktop may report a window that is already active here; returning then spares it a
    // second ACTIVATE and leaves its held press alone.
    if (!window || window->parent || !is_showing(*window) || platform.active == handle)
        return;
    cancel_held_press(handle);
    activate_window(handle);
}

void follow_desktop_stacking(const std::vector<Handle>& order)
{
    restack_as_desktop(state().z_order(), order);
    // The desktop's order may put a topmost window below others, so the rule is applied again
    // before the order is told back.
    keep_topmost_on_top();
    sync_desktop_order();
}

} // namespace internal

using namespace internal;

void bring_to_top(Handle handle)
{
    Window* window = find_window(handle);
    if (!window)
        return;
    // A child is raised only among its siblings, by moving to the end of the parent's list. The
    // desktop knows nothing of it, so repainting the child is all that is left to do.
    if (window->parent) {
        Window* parent = find_window(window->parent);
        std::erase(parent->children, handle);
        parent->children.push_back(handle);
        invalidate(handle, nullptr, true);
        return;
    }
    auto& order = state().z_order();
    std::erase(order, handle);
    order.push_back(handle);
    keep_topmost_on_top();
    sync_desktop_order();
    state().backend().raise_window(handle);
}

Handle active_window()
{
    return state().active;
}

void activate_window(Handle handle)
{
    Window* window = find_window(handle);
    if (!window)
        return;
    // A child stands for its top-level window, the only kind that can be active.
    window = top_level(*window);
    handle = window->handle();
    Platform& platform = state();
    if (platform.active == handle)
        return;
    Handle previous = platform.active;
    if (Window* old = find_window(previous)) {
        if (platform.focus && is_descendant(platform.focus, previous))
            old->focus_child = platform.focus;
        // Set before the old window is told, so its handler sees the new active window, and a
        // nested call for the same handle returns early instead of repeating the messages.
        platform.active = handle;
        old->note_frame_changed();
        send_message(previous, msg::ACTIVATE, 0);
    }
    // Needed on its own for the case where no window was active before and the block above was
    // skipped.
    platform.active = handle;
    window->note_frame_changed();
    send_message(handle, msg::ACTIVATE, 1);
}

// Moves the focus, activating the target's top-level window first when needed. An unknown handle
// changes nothing; 0 takes the focus away without touching the active window.
Handle set_focus(Handle handle)
{
    Platform& platform = state();
    Handle previous = platform.focus;
    if (handle && !find_window(handle))
        return previous;
    if (previous == handle)
        return previous;
    if (handle) {
        Handle top = top_level_of(handle);
        if (platform.active != top)
            activate_window(top);
        // The activation above sends messages, and a handler may already have put the focus here;
        // its two focus messages have then been sent.
        if (platform.focus == handle)
            return previous;
    }
    platform.focus = handle;
    if (find_window(previous))
        send_message(previous, msg::KILL_FOCUS, handle);
    // The KILL_FOCUS handler may have moved the focus elsewhere; SET_FOCUS goes out only if this
    // window still has it.
    if (handle && platform.focus == handle)
        send_message(handle, msg::SET_FOCUS, previous);
    return previous;
}

Handle get_focus()
{
    return state().focus;
}

Handle set_capture(Handle handle)
{
    Handle previous = state().capture;
    // An unknown handle counts as 0, so it ends the present capture. Setting the same window again
    // sends no CAPTURE_LOST.
    state().capture = find_window(handle) ? handle : 0;
    if (previous && previous != state().capture)
        send_message(previous, msg::CAPTURE_LOST);
    return previous;
}

void release_capture()
{
    Handle previous = state().capture;
    // Cleared before the message, so a handler that releases again finds no capture and the calls
    // do not go round in circles.
    state().capture = 0;
    if (previous)
        send_message(previous, msg::CAPTURE_LOST);
}

Handle get_capture()
{
    return state().capture;
}

} // namespace platform
