#pragma once

#include "platform/gfx/Types.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What assistive technology is told of a top-level window: a tree of plain
// nodes, made by the platform from the window's controls, its frame and the
// text drawn into it, handed to the desktop after a present as the window's
// pixels are. A desktop translates it (AT-SPI, ARIA) and sends actions back
// as input (InputEvent::Type::accessible_action); it never reaches into the
// windows themselves.

namespace platform {

enum class AccessibleRole : uint8_t {
    frame,        // a top-level window with a caption
    alert,        // a message box: named by its first line, its whole text the description
    dialog,       // a top-level window without a caption that is no alert
    menu_bar,
    menu,         // a menu that drops down, the window menu among them
    menu_item,
    push_button,
    check_box,
    radio_button,
    label,        // a static text, or a text the program drew itself
    text_field,   // one line of editable text; its text is the value
    grouping,     // controls that stand together under a caption
};

// The bits of AccessibleNode::states.
namespace accessible_state {
constexpr uint16_t FOCUSABLE = 1 << 0;
constexpr uint16_t FOCUSED = 1 << 1;
constexpr uint16_t CHECKED = 1 << 2;
constexpr uint16_t DISABLED = 1 << 3;
constexpr uint16_t DEFAULT = 1 << 4;  // the push button that Enter presses
constexpr uint16_t ACTIVE = 1 << 5;   // the root of the active window
constexpr uint16_t PRESSED = 1 << 6;  // a button held down
constexpr uint16_t SELECTED = 1 << 7; // a menu item shown selected
} // namespace accessible_state

enum class AccessibleAction : uint8_t {
    press,     // as a click: a button is clicked, a menu item chosen
    focus,     // the keyboard focus moves there; on a window's root, the window is activated
    set_value, // a text field's text replaced, as if typed
};

// The bits of AccessibleNode::actions.
namespace accessible_actions {
constexpr uint8_t PRESS = 1 << static_cast<int>(AccessibleAction::press);
constexpr uint8_t FOCUS = 1 << static_cast<int>(AccessibleAction::focus);
constexpr uint8_t SET_VALUE = 1 << static_cast<int>(AccessibleAction::set_value);
} // namespace accessible_actions

// Node ids are stable while what they stand for lives, and unique in their
// window: a window or control is its handle; the frame's parts and the drawn
// texts have ids of their own above every handle.
namespace accessible_id {
constexpr uint32_t MENU_BAR = 0x10000;
constexpr uint32_t menu_bar_item(size_t index) { return MENU_BAR + 1 + static_cast<uint32_t>(index); }
constexpr uint32_t WINDOW_MENU = 0x20000;
constexpr uint32_t window_menu_item(uint16_t command) { return WINDOW_MENU + 1 + command; }
constexpr uint32_t DRAWN_TEXT = 0x30000;
constexpr uint32_t drawn_text(size_t index) { return DRAWN_TEXT + static_cast<uint32_t>(index); }
constexpr uint32_t GROUPING = 0x40000;
constexpr uint32_t grouping(size_t index) { return GROUPING + static_cast<uint32_t>(index); }
} // namespace accessible_id

struct AccessibleNode {
    uint32_t id = 0;
    AccessibleRole role = AccessibleRole::label;
    std::string name;        // UTF-8, without mnemonic markers or the blanks around it
    std::string description; // UTF-8; lines end with "\n"
    std::string value;       // a text field's text
    uint16_t states = 0;     // accessible_state bits
    uint8_t actions = 0;     // accessible_actions bits
    // In the window's own coordinates (its outer top-left is (0, 0)), in the
    // platform's pixels: a desktop adds the window's place and its scale.
    Rect bounds;
    std::string shortcut;    // "Alt+Q", "Alt+F4", "Enter"; empty when none
    std::vector<AccessibleNode> children; // in reading order

    bool has(uint16_t state) const { return (states & state) != 0; }
    bool can(AccessibleAction action) const { return (actions & (1 << static_cast<int>(action))) != 0; }
    bool operator==(const AccessibleNode&) const = default;
};

struct AccessibleTree {
    Handle window = 0;
    AccessibleNode root;
    uint32_t focus = 0; // the id of the node that has the keyboard focus; 0 when none of this window's has
    bool operator==(const AccessibleTree&) const = default;
};

// A text as a name reads: each run of blanks and line breaks one blank,
// none at either end.
std::string plain_accessible_text(std::string_view text);
// The node with that id, or nullptr.
const AccessibleNode* find_accessible_node(const AccessibleNode& root, uint32_t id);
// The role as a dump names it ("push button").
std::string_view accessible_role_name(AccessibleRole role);
// The tree as text, one node a line, indented two blanks a level:
//   push button "25" states=focusable,focused actions=press,focus at 275,85 70x32
// Strings are quoted, with '"', '\', tabs and line ends escaped; a part that is
// empty is left out. Tests compare it with stored dumps, and the desktops'
// own dumps are written in the same form.
std::string dump_accessible_tree(const AccessibleTree& tree);

} // namespace platform
