#pragma once

#include "platform/backend/AccessibleTree.h"
#include "platform/gfx/Types.h"

#include <vector>

namespace platform {

class Painter;
struct Window;

// The menu bar and the system menu live with the controls; the frame and the
// input routing reach them through these, which they fill in when they
// register. Each may stay empty, and then that part does nothing.
struct FrameHooks {
    // Draws the menu bar of a window into rect (framebuffer coordinates).
    void (*paint_menu_bar)(const Window& window, Painter& painter, const Rect& rect) = nullptr;
    // A press on the menu bar at a point of the window's outer rectangle;
    // runs until the mouse button is released.
    void (*press_menu_bar)(const Window& window, Point outer_point) = nullptr;
    // Alt with a letter (character != 0), or Alt or F10 alone (character 0).
    // Returns whether the menu bar took it.
    bool (*menu_key)(const Window& window, uint16_t character) = nullptr;
    // A press (or double click) on the system-menu box.
    void (*open_system_menu)(const Window& window, bool double_click) = nullptr;
    // Adds the nodes of the window's menus (the window menu, the menu bar)
    // to its accessible tree, in window coordinates.
    void (*describe_menus)(const Window& window, std::vector<AccessibleNode>& nodes) = nullptr;
    // An action of assistive technology on one of those nodes: what a click
    // on it does.
    void (*act_on_menu)(const Window& window, uint32_t node, AccessibleAction action) = nullptr;
};

} // namespace platform
