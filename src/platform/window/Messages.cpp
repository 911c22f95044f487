#include "Accessibility.h"
#include "Control.h"
#include "DeviceContext.h"
#include "FrameHooks.h"
#include "FrameLayout.h"
#include "GraphicsObjects.h"
#include "InputRouter.h"
#include "WindowApi.h"
#include "WindowInternals.h"

#include "platform/gfx/Utf8.h"

namespace platform {

using namespace internal;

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
    do {
        if (state().queue().take(message, matches, remove))
            return true;
    } while (route_one_input());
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
        if (letter_or_digit && (message.lparam & key::WITH_ALT))
            post_message(message.window, msg::SYSTEM_CHARACTER, static_cast<uint16_t>(utf8::fold_case(code)),
                message.lparam);
    }
}

Param dispatch_message(const Message& message)
{
    Window* window = find_window(message.window);
    if (!window)
        return 0;
    return send_message(message.window, message.id, message.wparam, message.lparam);
}

Param send_message(Handle handle, uint16_t message, uint16_t wparam, Param lparam)
{
    Window* window = find_window(handle);
    if (!window)
        return 0;
    if (window->procedure)
        return window->procedure(handle, message, wparam, lparam);
    return default_window_proc(handle, message, wparam, lparam);
}

bool post_message(Handle handle, uint16_t message, uint16_t wparam, Param lparam)
{
    if (!find_window(handle))
        return false;
    state().queue().post(Message { handle, message, wparam, lparam, milliseconds(), InputRouter::cursor() });
    return true;
}

static Param default_control_color(Handle context, uint16_t kind)
{
    bool button = kind == control_color::BUTTON;
    set_text_color(context, system_color(SystemColor::window_text));
    set_background_color(context, system_color(button ? SystemColor::button_face : SystemColor::window));
    return get_stock_object(button ? stock::LIGHT_GRAY_BRUSH : stock::WHITE_BRUSH);
}

static Param default_system_command(Window& window, uint16_t command)
{
    Handle handle = window.handle();
    switch (command) {
    case system_command::CLOSE:
        if (window.style & style::SYSTEM_MENU)
            send_message(handle, msg::CLOSE);
        break;
    case system_command::MINIMIZE:
        minimize_window(handle);
        break;
    case system_command::RESTORE:
        restore_window(handle);
        break;
    case system_command::KEY_MENU:
        if (state().frame_hooks().menu_key)
            state().frame_hooks().menu_key(window, 0);
        break;
    default:
        // An item the program appended to the system menu: the window hears
        // it as it hears its menu bar's.
        if (command >= system_command::FIRST_APPENDED)
            send_message(handle, msg::COMMAND, command, 0);
        break;
    }
    return 0;
}

static Param default_system_key(Window& window, uint16_t code, Param modifiers)
{
    Window* top = top_level(window);
    if (code == key::F4 && (modifiers & key::WITH_ALT)) {
        post_message(top->handle(), msg::SYSTEM_COMMAND, system_command::CLOSE);
        return 0;
    }
    // Alt+Space opens the window menu, as on every desktop: the keyboard
    // reaches its items, the program's own among them, as a press on the
    // box does. The keys typed after it are the menu's, as after F10.
    if (code == key::SPACE && (modifiers & key::WITH_ALT) && state().frame_hooks().open_system_menu
        && !FrameLayout::system_box(*top).is_empty()) {
        state().frame_hooks().open_system_menu(*top, false);
        return 0;
    }
    // Sent, not posted: the keys typed after F10 are already queued and
    // belong to the menu bar, which must hold the keyboard before they come.
    if (code == key::F10)
        send_message(top->handle(), msg::SYSTEM_COMMAND, system_command::KEY_MENU);
    return 0;
}

Param default_window_proc(Handle handle, uint16_t message, uint16_t wparam, Param lparam)
{
    Window* window = find_window(handle);
    if (!window)
        return 0;
    switch (message) {
    case msg::PAINT: {
        Rect painted;
        begin_paint(handle, painted);
        end_paint(handle);
        return 0;
    }
    case msg::SET_TEXT:
        window->text = lparam ? reinterpret_cast<const char*>(lparam) : "";
        if (!window->parent) {
            window->changed = true;
            sync_desktop(*window);
        }
        return 1;
    case msg::CONTROL_COLOR:
        return default_control_color(wparam, static_cast<uint16_t>((lparam >> 16) & 0xFFFF));
    case msg::CLOSE:
        destroy_window(handle);
        return 0;
    case msg::SYSTEM_COMMAND:
        return default_system_command(*window, wparam);
    case msg::FRAME_PRESS:
        if (!window->parent)
            InputRouter::press_frame(handle, unpack_point(lparam), wparam != 0);
        return 0;
    case msg::SYSTEM_KEY_DOWN:
        return default_system_key(*window, wparam, lparam);
    case msg::SYSTEM_CHARACTER:
        if (state().frame_hooks().menu_key)
            state().frame_hooks().menu_key(*top_level(*window), wparam);
        return 0;
    case msg::ACTIVATE:
        if (wparam && !window->parent) {
            Handle remembered = window->focus_child;
            if (find_window(remembered) && is_descendant(remembered, handle))
                set_focus(remembered);
            else if (!state().focus || !is_descendant(state().focus, handle))
                set_focus(handle);
        }
        return 0;
    case msg::QUERY_END_SESSION:
        return 1;
    default:
        return 0;
    }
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

void pump_input()
{
    InputEvent event;
    while (state().backend().poll_input(event))
        InputRouter::route(event);
}

void invalidate(Handle handle, const Rect* area, bool erase)
{
    Window* window = find_window(handle);
    if (!window)
        return;
    Rect whole = client_rect(handle);
    Rect part = area ? area->intersected(whole) : whole;
    if (part.is_empty())
        return;
    window->invalid = window->invalid.united(part);
    window->erase_pending = window->erase_pending || erase;
    // A parent's erase leaves its children alone, so they must paint anew
    // where they lie in the area.
    for (Handle child_handle : window->children) {
        Window* child = find_window(child_handle);
        Rect overlap = child->rect.intersected(part);
        if (!overlap.is_empty()) {
            Rect inner = overlap.translated(-child->rect.left, -child->rect.top);
            invalidate(child_handle, &inner, erase);
        }
    }
}

void validate(Handle handle)
{
    if (Window* window = find_window(handle)) {
        window->invalid = {};
        window->erase_pending = false;
    }
}

Rect invalid_rect(Handle handle)
{
    Window* window = find_window(handle);
    return window ? window->invalid : Rect {};
}

Handle begin_paint(Handle handle, Rect& painted)
{
    Window* window = find_window(handle);
    if (!window)
        return 0;
    painted = window->invalid;
    if (window->erase_pending && !painted.is_empty() && window->window_class->background)
        fill_rect(window->context, painted, window->window_class->background);
    validate(handle);
    return window->context;
}

void end_paint(Handle handle)
{
    if (Window* window = find_window(handle))
        mark_changed(*window);
}

void update_window(Handle handle)
{
    Window* window = find_window(handle);
    if (window && !window->invalid.is_empty())
        send_message(handle, msg::PAINT);
}

} // namespace platform
