#pragma once

#include "Message.h"

#include "platform/backend/Backend.h"

namespace platform {

// Turns the backend's raw input into messages for the right window: the
// capturing window, else the deepest window under the pointer for the mouse,
// and the focused window for the keyboard. Presses on a window's frame
// (caption, system-menu box, minimise box, menu bar) are handled here, and
// so are the activation and the stacking that the desktop's window manager
// changed.
class InputRouter {
public:
    static void route(const InputEvent& event);
    static Point cursor();
    static uint16_t buttons();
    static Param modifiers();
    // What a press on the frame (msg::FRAME_PRESS) does.
    static void press_frame(Handle top, Point screen, bool double_click);

private:
    static Handle window_under_pointer(const InputEvent& event);
    static void route_mouse(const InputEvent& event);
    static void route_key(const InputEvent& event);
    static void route_text(const InputEvent& event);
};

} // namespace platform
