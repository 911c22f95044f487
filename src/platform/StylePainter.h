#pragma once

#include "Painter.h"

namespace platform {

// Every bevel, box and mark of the classic look, in one place, so that a
// look changes here and nowhere else.
class StylePainter {
public:
    // A raised (or, pressed, sunken) block: light on the top and left, shadow
    // on the bottom and right, two pixels deep, filled with the button face.
    static void raised_panel(Painter& painter, const Rect& rect, bool pressed);
    // A field sunk into its surroundings, as an edit field or a check box.
    static void sunken_field(Painter& painter, const Rect& rect, Color fill);
    // The thick frame of a dialog-like window.
    static void dialog_frame(Painter& painter, const Rect& rect);
    static void system_menu_box(Painter& painter, const Rect& rect);
    static void minimize_box(Painter& painter, const Rect& rect, bool pressed);
};

} // namespace platform
