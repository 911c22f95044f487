#include "ButtonBase.h"

#include "Controls.h"

#include "platform/window/WindowApi.h"

namespace platform {

namespace {
// Posted to itself by a button that Space clicked: the click's handler runs
// once the poll is over, and may give the focus to the window, which would
// leave the keyboard's user nowhere.
constexpr uint16_t KEEP_FOCUS = msg::CONTROL_FIRST;
} // namespace

// How a press goes, by mouse or by Space:
//
//   event                  while              then
//   left button down       not pressed        capture the mouse, take the focus; pushed
//   pointer moves          mouse pressed      pushed exactly while the pointer is over the button
//   left button up         mouse pressed      release the mouse; normal; a click if over the button
//   Space down             not pressed        pushed
//   Space up               Space pressed      normal; a click; the focus kept (below)
//   capture or focus lost  pressed            normal; no click
//   disabled               pressed            normal; no click
//
// A disabled button takes no press at all. The click notification is the
// last thing a press does, since the parent may destroy the button in it.
Param ButtonBase::handle_message(uint16_t message, uint16_t wparam, Param lparam)
{
    Handle self = window();
    switch (message) {
    case msg::PAINT:
        return paint_message();
    case msg::LEFT_DOWN:
        if (is_enabled() && m_press == Press::none)
            press_with_mouse();
        return 0;
    case msg::MOUSE_MOVE:
        if (m_press == Press::mouse)
            set_pushed(bounds().contains(unpack_point(lparam)));
        return 0;
    case msg::LEFT_UP:
        if (m_press == Press::mouse)
            release_mouse(unpack_point(lparam));
        return 0;
    case msg::KEY_DOWN:
        if (wparam == key::SPACE && is_enabled() && m_press == Press::none) {
            m_press = Press::space;
            set_pushed(true);
        }
        return 0;
    case msg::KEY_UP:
        if (wparam == key::SPACE && m_press == Press::space) {
            m_press = Press::none;
            set_pushed(false);
            post_message(self, KEEP_FOCUS);
            click();
        }
        return 0;
    case KEEP_FOCUS:
        if (get_focus() == top_level_of(self))
            set_focus(self);
        return 0;
    case msg::CAPTURE_LOST:
        if (m_press == Press::mouse)
            cancel_press();
        return 0;
    case msg::SET_FOCUS:
        repaint();
        return 0;
    case msg::KILL_FOCUS:
        cancel_press();
        repaint();
        return 0;
    case msg::ENABLE:
        if (!wparam)
            cancel_press();
        return 0;
    case msg::SET_TEXT:
        default_window_proc(self, message, wparam, lparam);
        repaint();
        return 1;
    case msg::GET_DIALOG_CODE:
        return dialog_code();
    case msg::DESCRIBE: {
        auto& node = *reinterpret_cast<AccessibleNode*>(lparam);
        node.states |= accessible_state::FOCUSABLE;
        if (m_pushed)
            node.states |= accessible_state::PRESSED;
        node.actions |= accessible_actions::PRESS | accessible_actions::FOCUS;
        describe(node);
        return 1;
    }
    case msg::ACCESSIBLE_ACTION:
        // Pressed from outside, the button clicks as Space would make it click.
        if (wparam == static_cast<uint16_t>(AccessibleAction::press) && m_press == Press::none)
            click();
        else if (wparam == static_cast<uint16_t>(AccessibleAction::focus))
            set_focus(self);
        return 0;
    default:
        return default_window_proc(self, message, wparam, lparam);
    }
}

void ButtonBase::press_with_mouse()
{
    set_focus(window());
    set_capture(window());
    m_press = Press::mouse;
    set_pushed(true);
}

void ButtonBase::release_mouse(Point point)
{
    // Forget the press before the capture goes, so that the loss of the
    // capture does not read as a cancelled press.
    m_press = Press::none;
    release_capture();
    set_pushed(false);
    if (bounds().contains(point))
        click();
}

void ButtonBase::cancel_press()
{
    Press press = m_press;
    m_press = Press::none;
    if (press == Press::mouse && get_capture() == window())
        release_capture();
    set_pushed(false);
}

void ButtonBase::set_pushed(bool pushed)
{
    if (m_pushed == pushed)
        return;
    m_pushed = pushed;
    repaint();
}

void ButtonBase::click()
{
    if (!is_enabled())
        return;
    clicked();
    notify(notify::CLICKED);
}

bool ButtonBase::is_enabled() const
{
    return !(get_window_style(window()) & style::DISABLED);
}

bool ButtonBase::has_focus() const
{
    return get_focus() == window();
}

Rect ButtonBase::bounds() const
{
    return client_rect(window());
}

void ButtonBase::repaint()
{
    invalidate(window(), nullptr, false);
}

void ButtonBase::notify(uint16_t code)
{
    send_message(get_parent(window()), msg::COMMAND, get_window_id(window()), pack_command(window(), code));
}

} // namespace platform
