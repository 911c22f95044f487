#include "FrameHooks.h"
#include "FrameLayout.h"
#include "InputRouter.h"
#include "WindowApi.h"
#include "WindowInternals.h"

// What a window does with the messages its own procedure leaves alone.

namespace platform {

using namespace internal;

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

} // namespace platform
