#pragma once

#include "platform/backend/AccessibleTree.h"
#include "platform/gfx/Types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Painter;
struct Window;

// The menu bar of a top-level window: how its items are laid out and drawn,
// and the two ways of choosing one. The mouse presses an item and releases
// on it; the keyboard either types Alt with an item's mnemonic, or selects
// the bar with F10 or Alt alone and then moves with Left and Right.
// Choosing an item posts the window msg::COMMAND with the item's id and an
// lparam of 0, which tells a menu command from a control's.
class MenuBar {
public:
    // Fills the frame hooks through which the frame and the input reach the bar.
    static void install();

    // Where item index lies on the screen; empty when there is no such item.
    static Rect item_screen_rect(Handle window, size_t index);
    // The item shown selected in the window's bar, -1 when none.
    static int selected_item(Handle window);
    // The bar's node of the window's accessible tree, when it has a bar.
    static void describe(const Window& window, std::vector<AccessibleNode>& nodes);
    // Assistive technology presses an item: it is chosen.
    static void act(const Window& window, uint32_t node, AccessibleAction action);

    // Free space on either side of an item's text.
    static constexpr int ITEM_PADDING = 8;

private:
    static void paint(const Window& window, Painter& painter, const Rect& bar);
    static void press(const Window& window, Point outer_point);
    static bool key(const Window& window, uint16_t character);

    // The items' rectangles in the window's outer coordinates.
    static std::vector<Rect> layout(const Window& window);
    static int item_at(const Window& window, Point outer_point);
    static void select(Handle window, int item);
    static void choose(Handle window, int item);
    static void track_mouse(Handle window, int pressed);
    static void track_keyboard(Handle window);
};

} // namespace platform
