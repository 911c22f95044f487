#pragma once

#include "platform/backend/Input.h"
#include "platform/gfx/Types.h"

#include <cstdint>

namespace platform {

// The second message parameter is wide enough to carry a pointer (the
// draw request of an owner-drawn button); every other message keeps it to
// 32 bits, as the program's callbacks expect.
using Param = int64_t;

struct Message {
    Handle window = 0;
    uint16_t id = 0;
    uint16_t wparam = 0;
    Param lparam = 0;
    uint32_t time = 0;   // milliseconds since the platform started
    Point cursor;        // screen position of the pointer when the message was made
};

using WindowProc = Param (*)(Handle window, uint16_t message, uint16_t wparam, Param lparam);

namespace msg {
// Two numbers are fixed because the program names them; the rest are ours.
constexpr uint16_t PAINT = 0x000F;
constexpr uint16_t CONTROL_COLOR = 0x0019;

constexpr uint16_t CREATE = 0x0101;
constexpr uint16_t DESTROY = 0x0102;
constexpr uint16_t SHOW = 0x0103;          // wparam 1 shown, 0 hidden
constexpr uint16_t MOVE = 0x0104;
constexpr uint16_t SIZE = 0x0105;          // wparam: size::RESTORED or size::MINIMIZED
constexpr uint16_t ACTIVATE = 0x0106;      // wparam 1 active, 0 inactive
constexpr uint16_t SET_FOCUS = 0x0107;     // wparam: the window losing the focus
constexpr uint16_t KILL_FOCUS = 0x0108;    // wparam: the window gaining the focus
constexpr uint16_t SET_TEXT = 0x0109;      // lparam: const char* of the new text
constexpr uint16_t ENABLE = 0x010A;
constexpr uint16_t CLOSE = 0x0110;
constexpr uint16_t QUERY_END_SESSION = 0x0111;
constexpr uint16_t CAPTURE_LOST = 0x0112;
// A left press on a top-level window's frame: wparam 1 for a double click,
// lparam the packed screen point. Its default handling opens the system menu
// or tracks the menu bar, so those loops run from a dispatch, not from
// inside the poll that routed the press.
constexpr uint16_t FRAME_PRESS = 0x0113;

constexpr uint16_t KEY_DOWN = 0x0201;      // wparam key code, lparam key::modifier bits
constexpr uint16_t KEY_UP = 0x0202;
constexpr uint16_t CHARACTER = 0x0203;     // wparam the 8-bit character
constexpr uint16_t SYSTEM_KEY_DOWN = 0x0204; // a key pressed with Alt, or F10
constexpr uint16_t SYSTEM_KEY_UP = 0x0205;
constexpr uint16_t SYSTEM_CHARACTER = 0x0206; // a character typed with Alt

constexpr uint16_t MOUSE_MOVE = 0x0301;    // wparam button bits, lparam packed inner x, y
constexpr uint16_t LEFT_DOWN = 0x0302;
constexpr uint16_t LEFT_UP = 0x0303;
constexpr uint16_t LEFT_DOUBLE_CLICK = 0x0304;
constexpr uint16_t RIGHT_DOWN = 0x0305;
constexpr uint16_t RIGHT_UP = 0x0306;

constexpr uint16_t COMMAND = 0x0401;        // wparam id, lparam (notification << 16) | control
constexpr uint16_t SYSTEM_COMMAND = 0x0402; // wparam a system_command value
constexpr uint16_t DRAW_ITEM = 0x0403;      // wparam control id, lparam DrawItem*
constexpr uint16_t GET_DIALOG_CODE = 0x0404;
// Asks a window what assistive technology should be told of it: lparam an
// AccessibleNode* to fill in (role, name, value, its own states and actions,
// shortcut); the answer is 1 when it filled it, 0 to be left out of the tree.
constexpr uint16_t DESCRIBE = 0x0405;
// Then sent to the control's parent, which has the last word on what the
// control reads as: wparam the control's id, lparam its AccessibleNode*.
// It names what it draws itself (an owner-drawn button's face, whose name
// comes as the button's raw text), and answers LEAVE_OUT for a control
// that would only say again what the parent says (a box's text, already
// its description).
constexpr uint16_t DESCRIBE_ITEM = 0x0406;
// Assistive technology acts on the window: wparam the AccessibleAction,
// lparam the node's id (a top-level window gets the actions on its frame's
// parts). Posted, so that it waits its turn behind the input before it.
constexpr uint16_t ACCESSIBLE_ACTION = 0x0407;

// Private messages of the controls start here.
constexpr uint16_t CONTROL_FIRST = 0x0800;
} // namespace msg

// What a parent answers to msg::DESCRIBE_ITEM to keep a control out of the tree.
namespace describe_item {
constexpr Param LEAVE_OUT = -1;
}

// The kind of control in the high half of a control-colour request's lparam.
namespace control_color {
constexpr uint16_t BUTTON = 1;
constexpr uint16_t STATIC = 2;
constexpr uint16_t EDIT = 3;
constexpr uint16_t MESSAGE_BOX = 4;
} // namespace control_color

namespace size {
constexpr uint16_t RESTORED = 0;
constexpr uint16_t MINIMIZED = 1;
} // namespace size

namespace system_command {
constexpr uint16_t CLOSE = 1;
constexpr uint16_t MINIMIZE = 2;
constexpr uint16_t RESTORE = 3;
constexpr uint16_t KEY_MENU = 4; // Alt or F10 alone: the menu bar takes the keyboard
// From here on the ids are the program's own items of a system menu: the
// window's default processing sends them on as msg::COMMAND.
constexpr uint16_t FIRST_APPENDED = 0x0100;
} // namespace system_command

// Input from the mouse or the keyboard, which a loop that tracks a menu or a
// box holds back from the windows behind it.
constexpr bool is_mouse_message(uint16_t id)
{
    return id >= msg::MOUSE_MOVE && id <= msg::RIGHT_UP;
}
constexpr bool is_key_message(uint16_t id)
{
    return id >= msg::KEY_DOWN && id <= msg::SYSTEM_CHARACTER;
}

constexpr Param pack_point(int x, int y)
{
    return static_cast<Param>(static_cast<uint16_t>(x) | (static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16));
}
constexpr Point unpack_point(Param lparam)
{
    return { static_cast<int16_t>(lparam & 0xFFFF), static_cast<int16_t>((lparam >> 16) & 0xFFFF) };
}
constexpr Param pack_command(Handle control, uint16_t notification)
{
    return static_cast<Param>(control | (static_cast<uint32_t>(notification) << 16));
}

} // namespace platform
