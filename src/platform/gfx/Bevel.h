#pragma once

#include "Painter.h"

// The bevels of the classic look that both the window frame and the
// controls are drawn with.

namespace platform::bevel {

// Lines on the top and left in one colour, on the bottom and right in another.
void edges(Painter& painter, const Rect& rect, Color top_left, Color bottom_right);
// A raised (or, pressed, sunken) block: light on the top and left, shadow
// on the bottom and right, two pixels deep, filled with the button face.
void raised_panel(Painter& painter, const Rect& rect, bool pressed);
// A field sunk into its surroundings, as an edit field or a check box.
void sunken_field(Painter& painter, const Rect& rect, Color fill);
// The thick frame of a dialog-like window.
void dialog_frame(Painter& painter, const Rect& rect);
void system_menu_box(Painter& painter, const Rect& rect);
void minimize_box(Painter& painter, const Rect& rect, bool pressed);
// The mark of the keyboard's focus around rect: dotted, or in high
// contrast a solid ring two pixels wide, its inner edge where the dots go.
void focus_ring(Painter& painter, const Rect& rect);

} // namespace platform::bevel
