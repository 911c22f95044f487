#pragma once

#include "platform/backend/AccessibleTree.h"
#include "platform/gfx/Types.h"
#include "platform/window/Message.h"

#include <cstdint>
#include <vector>

namespace platform {

struct Window;

// The drop-down menu of a window's system-menu box: "Minimize" where the
// window has a minimise box, and "Close" with its shortcut Alt+F4, then the
// items the program appends to the window's menu (get_system_menu), below a
// line of their own. A press on the box, or Alt+Space, opens it under the
// box; a double click on the box closes the window at once. Choosing an
// item posts the window msg::SYSTEM_COMMAND with system_command::MINIMIZE or
// CLOSE, or with the appended item's id, which the window's default
// processing turns into the command of that id; Escape or a press off the
// menu puts it away. The menu is a top-level window of its own that never
// takes the activation, so the window keeps its active caption and its focus.
class SystemMenu {
public:
    // Fills the frame hook and registers the menu's window class.
    static void install();

    // Where the menu of that window shows the item for command, on the
    // screen; empty when its menu has no such item. The place is known before
    // the menu opens, so a test can aim a click at it.
    static Rect item_screen_rect(Handle window, uint16_t command);
    // The open menu's window, 0 when none is open.
    static Handle open_menu();
    // The menu of the program's own items in the window's system menu, made
    // the first time it is asked for; 0 when the handle is no top-level window.
    static Handle items_of(Handle window);
    // The window menu's node of the window's accessible tree, when it has one.
    static void describe(const Window& window, std::vector<AccessibleNode>& nodes);
    // Assistive technology presses the menu (it opens, as by a press on its
    // box) or one of its items (chosen, as by the menu).
    static void act(const Window& window, uint32_t node, AccessibleAction action);

    // A second press on the box within this time of the press that opened
    // the menu makes a double click.
    static constexpr uint32_t DOUBLE_CLICK_MILLISECONDS = 500;

private:
    struct Row {
        uint16_t command = 0; // 0 for the line between groups
        const char* text = ""; // the item's, or the appended menu's, which outlives the row
        const char* shortcut = "";
        Rect rect; // in the menu's inner coordinates
    };

    static void open(const Window& window, bool double_click);
    static Param procedure(Handle window, uint16_t message, uint16_t wparam, Param lparam);
    static void paint(Handle menu);

    static std::vector<Row> rows_for(const Window& window);
    static Rect menu_rect(const Window& window, const std::vector<Row>& rows);
    static Handle show_menu(const Window& window);
    static uint16_t track(Handle window, Handle menu);
    static int row_at(Handle menu, Point screen);
    static void select(int row);
    static void move_selection(int step);
};

} // namespace platform
