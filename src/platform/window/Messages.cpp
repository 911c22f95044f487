#include "Accessibility.h"
#include "InputRouter.h"
#include "WindowApi.h"
#include "WindowInternals.h"

#include "platform/gfx/Utf8.h"

// Taking, sending and posting messages, and the rest between them.

namespace platform {

using namespace internal;

// Goes depth first with the parent ahead of its children, so a child paints over what its parent
// drew. A window that is not showing rules out its whole subtree.
static Handle window_needing_paint(Window& window, Handle filter)
{
    if (!is_showing(window))
        return 0;
    if (!window.invalid.is_empty() && (filter == 0 || is_descendant(window.handle(), filter)))
        return window.handle();
    for (Handle child : window.children)
        if (Handle found = window_needing_paint(*find_window(child), filter))
            return found;
    return 0;
}

// Input is routed one event at a time, when nothing taken before it waits:
// a press handled first may take the capture, and the release that follows
// must then go to the capturing window, not to whatever lies under it.
static bool route_one_input()
{
    InputEvent event;
    if (!state().backend().poll_input(event))
        return false;
    InputRouter::route(event);
    return true;
}

bool peek_message(Message& message, Handle filter, bool remove)
{
    auto matches = [filter](const Message& candidate) {
        return filter == 0 || is_descendant(candidate.window, filter);
    };
    // The queue is tried again after each routed event, as that event may have posted a match.
    // Messages the filter refuses stay queued.
    do {
        if (state().queue().take(message, matches, remove))
            return true;
    } while (route_one_input());
    // Painting waits until queue and input have nothing to offer, so several invalidations end in
    // one PAINT. This message is never queued and remove has no effect on it: it is made again on
    // every call until the area is validated, so a procedure that handles PAINT must call
    // begin_paint or validate.
    for (Handle top : state().z_order()) {
        if (Handle target = window_needing_paint(*find_window(top), filter)) {
            message = Message { target, msg::PAINT, 0, 0, milliseconds(), {} };
            return true;
        }
    }
    return false;
}

void get_message(Message& message, Handle filter)
{
    while (!peek_message(message, filter, true))
        rest(filter);
}

// Meant to run before the dispatch of the same message; the character is posted behind whatever is
// already queued. Other characters come from text events through InputRouter.
void translate_message(const Message& message)
{
    if (message.id == msg::KEY_DOWN) {
        switch (message.wparam) {
        case key::BACKSPACE:
        case key::TAB:
        case key::ENTER:
        case key::ESCAPE:
            if (!(message.lparam & (key::WITH_CONTROL | key::WITH_ALT)))
                post_message(message.window, msg::CHARACTER, message.wparam, message.lparam);
            break;
        default:
            break;
        }
        return;
    }
    if (message.id == msg::SYSTEM_KEY_DOWN) {
        uint16_t code = message.wparam;
        bool letter_or_digit = (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')
            || key::is_letter_beyond_ascii(code);
        // Alt with a letter or digit becomes a SYSTEM_CHARACTER, which the default handling offers
        // to the menu bar. F10 without Alt gets here too but posts nothing.
        if (letter_or_digit && (message.lparam & key::WITH_ALT))
            post_message(message.window, msg::SYSTEM_CHARACTER, static_cast<uint16_t>(utf8::fold_case(code)),
                message.lparam);
    }
}

// The window may have been destroyed since the message was taken; the message is then dropped with
// 0.
Param dispatch_message(const Message& message)
{
    Window* window = find_window(message.window);
    if (!window)
        return 0;
    return send_message(message.window, message.id, message.wparam, message.lparam);
}

// Calls the procedure at once, ahead of everything queued, so the window may be gone when this
// returns.
Param send_message(Handle handle, uint16_t message, uint16_t wparam, Param lparam)
{
    Window* window = find_window(handle);
    if (!window)
        return 0;
    if (window->procedure)
        return window->procedure(handle, message, wparam, lparam);
    return default_window_proc(handle, message, wparam, lparam);
}

// Returns false, with nothing queued, if the window does not exist.
bool post_message(Handle handle, uint16_t message, uint16_t wparam, Param lparam)
{
    if (!find_window(handle))
        return false;
    state().queue().post(Message { handle, message, wparam, lparam, milliseconds(), InputRouter::cursor() });
    return true;
}

void present_changed_windows()
{
    for (Handle top : state().z_order()) {
        Window* window = find_window(top);
        if (window->needs_present() && is_showing(*window)) {
            present_to_desktop(*window);
        }
    }
    publish_accessible_trees();
}

// Nothing but input can give a poll work once it found none, so the rest
// lasts until input comes: an idle program is never woken. A repaint asked
// for just before the rest is work already there, and cuts it to a glance.
void rest(Handle filter)
{
    present_changed_windows();
    Message waiting;
    bool work = peek_message(waiting, filter, false);
    // The peek takes the desktop's input, which can change a frame without
    // a message for it (the window manager made another window active).
    if (!work)
        present_changed_windows();
    state().backend().wait_for_input(work ? 0 : Backend::NO_TIMEOUT);
}

// Routes everything that is waiting in one go and leaves the resulting messages in the queue.
void pump_input()
{
    InputEvent event;
    while (state().backend().poll_input(event))
        InputRouter::route(event);
}

void discard_typed_keys()
{
    state().queue().discard_keys();
}

} // namespace platform
