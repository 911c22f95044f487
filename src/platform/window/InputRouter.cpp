/*
 * Turns the desktop's input events into messages posted to windows, and follows what the desktop
 * does to the windows themselves. route() hands mouse, key and text events to a path of their own
 * and deals with the rest directly. The mouse path goes to the window holding the capture or else
 * the one under the pointer, the other two to the focus or else the active window. The cursor,
 * buttons and modifiers are remembered between events in one state kept with the platform.
 */
#include "InputRouter.h"

#include "Accessibility.h"
#include "FrameHooks.h"
#include "FrameLayout.h"
#include "WindowApi.h"
#include "WindowInternals.h"

#include "platform/gfx/Utf8.h"

namespace platform {

using namespace internal;

namespace {
struct RouterState : Platform::Extension {
    static const char KEY;
    Point cursor;
    uint16_t buttons = 0;
    Param modifiers = 0;
    bool alt_alone = false; // Alt went down and nothing else since: its release opens the menu bar
};
const char RouterState::KEY = 0;
RouterState& router() { return state().extension<RouterState>(); }
}

// Answers with an empty point when there is no platform; the two getters below need one to exist.
Point InputRouter::cursor() { return Platform::exists() ? router().cursor : Point {}; }
uint16_t InputRouter::buttons() { return router().buttons; }
Param InputRouter::modifiers() { return router().modifiers; }

void InputRouter::route(const InputEvent& event)
{
    switch (event.type) {
    case InputEvent::Type::mouse_move:
    case InputEvent::Type::mouse_down:
    case InputEvent::Type::mouse_up:
        route_mouse(event);
        break;
    case InputEvent::Type::key_down:
    case InputEvent::Type::key_up:
        route_key(event);
        break;
    case InputEvent::Type::text:
        route_text(event);
        break;
    case InputEvent::Type::close_request:
        // Only a window with a system menu obeys its close command by itself;
        // a modal box hears of it in its loop and ends.
        if (Window* window = find_window(event.window); window && !window->parent)
            post_message(event.window, msg::SYSTEM_COMMAND, system_command::CLOSE);
        break;
    case InputEvent::Type::minimized:
        minimize_window(event.window);
        break;
    case InputEvent::Type::restored:
        restore_window(event.window);
        break;
    case InputEvent::Type::moved:
        // Only the position is taken from the desktop; the window keeps its own width and height.
        if (Window* window = find_window(event.window); window && !window->parent)
            window->rect = Rect::from_size(event.position.x, event.position.y, window->rect.width(),
                window->rect.height());
        break;
    case InputEvent::Type::activated:
        follow_desktop_activation(event.window);
        break;
    case InputEvent::Type::restacked:
        follow_desktop_stacking(event.stacking);
        break;
    case InputEvent::Type::focus_lost:
        break;
    case InputEvent::Type::screen_changed:
        fit_windows_to_screen();
        break;
    case InputEvent::Type::accessible_action:
        route_accessible_action(event);
        break;
    case InputEvent::Type::look_changed:
        follow_desktop_look();
        break;
    }
}

// The handle must name a live top-level window, as it is used unchecked. The screen point is made
// relative to the outer rectangle: with the window at (100, 50), a press at (110, 60) is tested at
// (10, 10). The caption and the border fall to the default case and do nothing here.
void InputRouter::press_frame(Handle top, Point screen, bool double_click)
{
    Window* window = find_window(top);
    Point outer { screen.x - window->rect.left, screen.y - window->rect.top };
    switch (FrameLayout::hit(*window, outer)) {
    case FrameLayout::Part::system_box:
        if (state().frame_hooks().open_system_menu)
            state().frame_hooks().open_system_menu(*window, double_click);
        break;
    case FrameLayout::Part::minimize_box:
        post_message(top, msg::SYSTEM_COMMAND, system_command::MINIMIZE);
        break;
    case FrameLayout::Part::menu_bar:
        if (state().frame_hooks().press_menu_bar)
            state().frame_hooks().press_menu_bar(*window, outer);
        break;
    default:
        break;
    }
}

// The window whose pixels the desktop showed under the pointer gets the
// event, whatever the platform's own stacking says; where the desktop does
// not say, or handed over a press held on a window the pointer has left,
// the stacking decides.
Handle InputRouter::window_under_pointer(const InputEvent& event)
{
    if (Handle found = window_from_point_in(event.window, event.position))
        return found;
    return window_from_point(event.position);
}

void InputRouter::route_mouse(const InputEvent& event)
{
    // The cursor and buttons are updated before any return below, so the getters are right even
    // when no window takes the event.
    router().cursor = event.position;
    uint16_t message = msg::MOUSE_MOVE;
    if (event.type == InputEvent::Type::mouse_down) {
        router().buttons |= event.button;
        message = event.button == mouse::LEFT ? msg::LEFT_DOWN : msg::RIGHT_DOWN;
    } else if (event.type == InputEvent::Type::mouse_up) {
        router().buttons &= static_cast<uint16_t>(~event.button);
        message = event.button == mouse::LEFT ? msg::LEFT_UP : msg::RIGHT_UP;
    }
    // A captured window gets the event at once, without the activation, frame and enabled checks
    // made for a window found under the pointer.
    Handle target = get_capture();
    if (!target) {
        target = window_under_pointer(event);
        if (!target)
            return;
        Window* window = find_window(target);
        if (event.type == InputEvent::Type::mouse_down) {
            Handle top = top_level(*window)->handle();
            // This comes before the check for a disabled window, so a press on a disabled child
            // still brings its top-level window to the front.
            if (active_window() != top) {
                bring_to_top(top);
                activate_window(top);
            }
            // A press outside the inner area of a top-level window belongs to its frame. It is
            // posted with the screen point, since no inner point fits it, and a press of another
            // button than the left one ends here.
            if (!window->parent && !client_rect_on_screen(target).contains(event.position)) {
                if (event.button == mouse::LEFT)
                    post_message(top, msg::FRAME_PRESS, event.double_click ? 1 : 0,
                        pack_point(event.position.x, event.position.y));
                return;
            }
        }
        if (!window->is_enabled())
            return;
    }
    // Under capture the pointer may have left the window, so the inner point can lie outside its
    // area.
    Point inner = screen_to_client(target, event.position);
    // The buttons are those held after the event: releasing the only one held sends its up message
    // with 0.
    post_message(target, message, router().buttons, pack_point(inner.x, inner.y));
}

void InputRouter::route_key(const InputEvent& event)
{
    if (event.key == key::SHIFT || event.key == key::CONTROL || event.key == key::ALT) {
        Param bit = event.key == key::SHIFT ? key::WITH_SHIFT
            : event.key == key::CONTROL     ? key::WITH_CONTROL
                                            : key::WITH_ALT;
        if (event.type == InputEvent::Type::key_down)
            router().modifiers |= bit;
        else
            router().modifiers &= ~bit;
    }
    // Alt down sets the flag, and Alt up posts the menu command if it is still set. With Alt, F,
    // Alt up, the press of F clears it and no command follows. Alt itself is not passed on as a
    // key message.
    if (event.key == key::ALT) {
        bool opens_menu = event.type == InputEvent::Type::key_up && router().alt_alone;
        router().alt_alone = event.type == InputEvent::Type::key_down;
        if (opens_menu && active_window())
            post_message(active_window(), msg::SYSTEM_COMMAND, system_command::KEY_MENU);
        return;
    }
    if (event.type == InputEvent::Type::key_down)
        router().alt_alone = false;
    Handle target = get_focus();
    if (!target)
        target = active_window();
    if (!target)
        return;
    // A modifier counts if either the event or the remembered state has it. Shift and Control
    // reach this point too, so the message for pressing Shift already carries its own bit.
    Param modifiers = event.modifiers | router().modifiers;
    // F10 counts as a system key even without Alt.
    bool system = (modifiers & key::WITH_ALT) || event.key == key::F10;
    uint16_t message = event.type == InputEvent::Type::key_down ? (system ? msg::SYSTEM_KEY_DOWN : msg::KEY_DOWN)
                                                                : (system ? msg::SYSTEM_KEY_UP : msg::KEY_UP);
    post_message(target, message, event.key, modifiers);
}

void InputRouter::route_text(const InputEvent& event)
{
    Handle target = get_focus();
    if (!target)
        target = active_window();
    if (!target)
        return;
    // One message a character; a character beyond the 16 bits a message
    // carries is not typed.
    for (size_t index = 0; index < event.text.size();) {
        // Decoding moves index on to the next character, which is why the loop has no step of its
        // own. The two bytes of U+00E9 give one message, while U+1F600 is decoded and passed over.
        char32_t character = utf8::decode(event.text, index);
        if (character <= 0xFFFF)
            post_message(target, msg::CHARACTER, static_cast<uint16_t>(character), 0);
    }
}

} // namespace platform
