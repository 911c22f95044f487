/*
 * Draws the raised, sunken and framed borders shared by controls and window frames. The two-pixel
 * borders are two one-pixel rings from edges, one inside the other, and swapping light and dark
 * turns raised into sunken. Colours are read anew at each call, so nothing has to be updated here
 * when they change.
 */
#include "Bevel.h"

#include "SystemColors.h"

namespace platform::bevel {

// The top left colour stops a pixel short at both ends, which gives the top right and bottom left
// corners to bottom_right. In a 4 by 4 rect it covers 0 to 2 on the top and left sides, the other
// colour 0 to 3.
void edges(Painter& painter, const Rect& rect, Color top_left, Color bottom_right)
{
    painter.fill_rect({ rect.left, rect.top, rect.right - 1, rect.top + 1 }, top_left);
    painter.fill_rect({ rect.left, rect.top, rect.left + 1, rect.bottom - 1 }, top_left);
    painter.fill_rect({ rect.left, rect.bottom - 1, rect.right, rect.bottom }, bottom_right);
    painter.fill_rect({ rect.right - 1, rect.top, rect.right, rect.bottom }, bottom_right);
}

void raised_panel(Painter& painter, const Rect& rect, bool pressed)
{
    Color light = system_color(SystemColor::button_highlight);
    Color shadow = system_color(SystemColor::button_shadow);
    Color dark = system_color(SystemColor::button_dark_shadow);
    painter.fill_rect(rect, system_color(SystemColor::button_face));
    if (pressed) {
        edges(painter, rect, dark, light);
        edges(painter, rect.inset(1), shadow, system_color(SystemColor::button_face));
        return;
    }
    edges(painter, rect, light, dark);
    edges(painter, rect.inset(1), system_color(SystemColor::button_face), shadow);
}

void sunken_field(Painter& painter, const Rect& rect, Color fill)
{
    // Only the inside is filled, as the two rings below cover the outer two pixels.
    painter.fill_rect(rect.inset(2), fill);
    edges(painter, rect, system_color(SystemColor::button_shadow), system_color(SystemColor::button_highlight));
    edges(painter, rect.inset(1), system_color(SystemColor::button_dark_shadow), system_color(SystemColor::button_face));
}

void dialog_frame(Painter& painter, const Rect& rect)
{
    painter.draw_frame(rect, system_color(SystemColor::frame));
    Rect inside = rect.inset(1);
    edges(painter, inside, system_color(SystemColor::button_highlight), system_color(SystemColor::button_shadow));
    // Two rings of face colour bring the border to four pixels; what lies further in is left
    // unpainted.
    painter.draw_frame(inside.inset(1), system_color(SystemColor::button_face));
    painter.draw_frame(inside.inset(2), system_color(SystemColor::button_face));
}

void system_menu_box(Painter& painter, const Rect& rect)
{
    raised_panel(painter, rect, false);
    // A bar like a drawer handle, with its shadow, the mark of the system menu.
    int middle = rect.top + rect.height() / 2;
    Rect handle { rect.left + 5, middle - 1, rect.right - 5, middle + 1 };
    painter.fill_rect(handle.translated(1, 1), system_color(SystemColor::button_shadow));
    painter.fill_rect(handle, system_color(SystemColor::button_highlight));
    painter.draw_frame(handle.translated(0, 0), system_color(SystemColor::button_text));
}

void minimize_box(Painter& painter, const Rect& rect, bool pressed)
{
    raised_panel(painter, rect, pressed);
    // A downward triangle, the mark of minimising.
    int shift = pressed ? 1 : 0;
    int center = rect.left + rect.width() / 2 + shift;
    int top = rect.top + rect.height() / 2 - 2 + shift;
    // The rows are 7, 5, 3 and 1 pixels wide, each a pixel shorter at both ends.
    for (int row = 0; row < 4; ++row)
        painter.fill_rect({ center - 4 + row, top + row, center + 3 - row, top + row + 1 },
            system_color(SystemColor::button_text));
}

void focus_ring(Painter& painter, const Rect& rect)
{
    Color ink = system_color(SystemColor::window_text);
    if (color_scheme() == ColorScheme::classic) {
        painter.draw_dotted_frame(rect, ink);
        return;
    }
    painter.draw_frame(rect, ink);
    // The second frame lies one pixel outside rect, so outside the classic scheme the ring needs
    // that much room around it.
    painter.draw_frame({ rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom + 1 }, ink);
}

} // namespace platform::bevel
