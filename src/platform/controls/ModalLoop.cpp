#include "ModalLoop.h"

#include "DialogKeys.h"

#include "platform/window/ControlAccess.h"
#include "platform/window/Platform.h"
#include "platform/window/WindowApi.h"

#include <vector>

namespace platform {

namespace {

// While the box holds the mouse, every mouse message comes to the box in its
// own coordinates. It belongs to the control that has taken the mouse since
// (a pressed button), else to the shown, enabled control under the pointer;
// a message for no control is dropped, so a press beside the buttons, on the
// frame or on another window does nothing.
Message aimed_at_control(const Message& message)
{
    Message aimed = message;
    aimed.window = 0;
    Point point = unpack_point(message.lparam);
    Handle capture = get_capture();
    if (capture && capture != message.window && is_descendant(capture, message.window)) {
        Rect box = client_rect_on_screen(message.window);
        Point inner = screen_to_client(capture, { box.left + point.x, box.top + point.y });
        aimed.window = capture;
        aimed.lparam = pack_point(inner.x, inner.y);
        return aimed;
    }
    for (Handle child : get_children(message.window)) {
        const Window* window = window_of(child);
        if (window->is_visible_flag() && window->is_enabled() && window->rect.contains(point)) {
            aimed.window = child;
            aimed.lparam = pack_point(point.x - window->rect.left, point.y - window->rect.top);
        }
    }
    return aimed;
}

void repaint_waiting_controls(Handle window)
{
    for (Handle child : get_children(window)) {
        if (!invalid_rect(child).is_empty())
            update_window(child);
        repaint_waiting_controls(child);
    }
}

// The desktop's close of a top-level window comes as its close command,
// which only a window with a system menu obeys by itself.
bool closed_by_desktop(Handle box, const Message& message)
{
    return message.window == box && message.id == msg::SYSTEM_COMMAND && message.wparam == system_command::CLOSE;
}

} // namespace

void run_modal_loop(Handle box, const std::function<bool()>& finished, const std::function<void()>& dismiss)
{
    // The loop takes only the box's messages, so a control that just gave
    // the focus to the box would keep its focus mark until the box closes:
    // the controls of the other windows are repainted now. The windows
    // themselves wait, as the box promises.
    for (Handle top : std::vector<Handle>(Platform::current().z_order()))
        if (top != box)
            repaint_waiting_controls(top);
    Message message;
    while (!finished() && is_window(box)) {
        // A button holds the capture itself while it is pressed; the box
        // takes it back as soon as the button lets go.
        if (!get_capture() || !is_descendant(get_capture(), box))
            set_capture(box);
        // The window manager may give the keyboard to another of the
        // program's windows (Alt+Tab, a click on it): that window takes no
        // input while the box is open, so the box takes the keyboard back
        // and comes up again. Another program may keep it.
        if (Handle active = active_window(); active && active != box) {
            bring_to_top(box);
            activate_window(box);
        }
        get_message(message, box);
        if (closed_by_desktop(box, message)) {
            dismiss();
            break;
        }
        if (message.window == box && is_mouse_message(message.id)) {
            message = aimed_at_control(message);
            if (!message.window)
                continue;
        }
        bool escape = false;
        if (is_dialog_message(box, message, &escape)) {
            if (escape)
                dismiss();
            continue;
        }
        translate_message(message);
        dispatch_message(message);
    }
    if (get_capture() && is_descendant(get_capture(), box))
        release_capture();
}

} // namespace platform
