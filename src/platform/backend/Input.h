#pragma once

#include "AccessibleTree.h"

#include "platform/gfx/Types.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// Raw input as a desktop hands it over: the codes of keys and mouse buttons
// and one event at a time, before any window has been picked for it.

namespace platform {

namespace mouse {
constexpr uint16_t LEFT = 1;
constexpr uint16_t RIGHT = 2;
} // namespace mouse

namespace key {
// Letters and digits are their upper-case ASCII codes. The letters of a
// Latin-1, Greek or Cyrillic keyboard beyond ASCII are their lower-case code
// points (0xC0..0xFF, 0x370..0x4FF), above every other key's code, so that
// Alt with such a letter can choose a menu item of a translated menu.
constexpr bool is_letter_beyond_ascii(uint16_t code)
{
    return (code >= 0xC0 && code <= 0xFF && code != 0xD7 && code != 0xF7) || (code >= 0x370 && code <= 0x4FF);
}
constexpr uint16_t BACKSPACE = 0x08;
constexpr uint16_t TAB = 0x09;
constexpr uint16_t ENTER = 0x0D;
constexpr uint16_t ESCAPE = 0x1B;
constexpr uint16_t SPACE = 0x20;
constexpr uint16_t LEFT = 0x101;
constexpr uint16_t RIGHT = 0x102;
constexpr uint16_t UP = 0x103;
constexpr uint16_t DOWN = 0x104;
constexpr uint16_t HOME = 0x105;
constexpr uint16_t END = 0x106;
constexpr uint16_t DELETE = 0x107;
constexpr uint16_t INSERT = 0x108;
constexpr uint16_t SHIFT = 0x110;
constexpr uint16_t CONTROL = 0x111;
constexpr uint16_t ALT = 0x112;
constexpr uint16_t F1 = 0x121; // F1..F12 follow in order
constexpr uint16_t F4 = F1 + 3;
constexpr uint16_t F10 = F1 + 9;

// Modifier bits in the lparam of key messages.
constexpr int64_t WITH_SHIFT = 1;
constexpr int64_t WITH_CONTROL = 2;
constexpr int64_t WITH_ALT = 4;
} // namespace key

struct InputEvent {
    enum class Type : uint8_t {
        mouse_move,
        mouse_down,
        mouse_up,
        key_down,
        key_up,
        text,           // typed characters, Windows-1252
        close_request,  // the desktop asks to close a window
        minimized,      // the desktop minimised a window
        restored,       // the desktop restored a window
        focus_lost,     // the desktop took the keyboard away from a window
        moved,          // the desktop moved a window; position is its new outer top-left
        activated,      // the desktop made a window active; 0: another program's
        restacked,      // the desktop stacked the program's shown windows as in stacking
        screen_changed, // the screen's size or scale changed: every window is fit to it again
        accessible_action, // assistive technology acts on node of window; text is the value to set
        look_changed,      // the desktop's high contrast went on or off
    };
    Type type = Type::mouse_move;
    // For the window events; for the mouse, the top-level window the desktop
    // handed the event to, whose pixels are under the pointer (0 when the
    // desktop does not say); 0 for keys.
    Handle window = 0;
    Point position;     // screen coordinates
    uint16_t button = mouse::LEFT;
    uint16_t key = 0;
    int64_t modifiers = 0; // key::WITH_* bits
    bool double_click = false;
    std::string text;
    std::vector<Handle> stacking; // restacked: bottom first
    uint32_t node = 0;
    AccessibleAction action = AccessibleAction::press;
};

// Puts the windows of an order that the desktop stacked anew in the
// desktop's order, bottom first, each in one of the places they held; the
// windows the desktop left out (hidden ones, menus it does not manage) keep
// theirs.
inline void restack_as_desktop(std::vector<Handle>& order, const std::vector<Handle>& desktop)
{
    std::vector<Handle> restacked;
    for (Handle handle : desktop)
        if (std::find(order.begin(), order.end(), handle) != order.end()
            && std::find(restacked.begin(), restacked.end(), handle) == restacked.end())
            restacked.push_back(handle);
    auto next = restacked.begin();
    for (Handle& place : order)
        if (std::find(restacked.begin(), restacked.end(), place) != restacked.end())
            place = *next++;
}

} // namespace platform
