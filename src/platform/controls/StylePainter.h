#pragma once

#include "platform/gfx/Font.h"
#include "platform/gfx/Painter.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Every box and mark of the controls' classic look, in one place, so that a
// look changes here and nowhere else; the bevels they share with the window
// frame are in gfx/Bevel.h.
class StylePainter {
public:
    // Text in which "&" marks the next character as a mnemonic (shown
    // underlined) and "&&" stands for "&" itself; y_top is the top of the
    // font's cell. Returns the width drawn, which mnemonic_text_width gives
    // without drawing.
    static int mnemonic_text(Painter& painter, const Font& font, Point top_left, std::string_view text, Color color);
    static int mnemonic_text_width(const Font& font, std::string_view text);
    // The band of a menu bar, with the line that parts it from the inner area.
    static void menu_bar(Painter& painter, const Rect& rect);
    // The ground of one menu item: the highlight when selected, else the menu colour.
    static void menu_item(Painter& painter, const Rect& rect, bool selected);
    // A drop-down menu's face: the menu colour with a one-pixel raised edge.
    static void popup_panel(Painter& painter, const Rect& rect);
    // An etched line across the middle of rect, between groups of menu items.
    static void menu_separator(Painter& painter, const Rect& rect);

    // ---- Controls ----------------------------------------------------------

    static constexpr int CHECK_BOX_SIZE = 13;
    static constexpr int RADIO_BUTTON_SIZE = 12;

    // A push button: the raised panel with its four corner pixels left to
    // whatever lies behind, inside a black frame when it is the default
    // button; pressed, a black frame around a flat grey one.
    static void push_button(Painter& painter, const Rect& rect, bool pressed, bool is_default);
    // A sunken white box with a black check mark. Held down, or disabled,
    // its inside turns to the button face; disabled, the mark turns grey.
    static void check_box(Painter& painter, Point top_left, bool checked, bool pressed, bool disabled);
    // A sunken ring with a black dot when checked; held down or disabled as
    // the check box.
    static void radio_button(Painter& painter, Point top_left, bool checked, bool pressed, bool disabled);
    static void focus_rect(Painter& painter, const Rect& rect);

    // A caption with its mnemonic markers taken out: "&" marks the letter
    // after it, "&&" stands for one "&". marked is where the first marked
    // letter lies in text, or npos.
    struct Mnemonic {
        std::string text;
        size_t marked = std::string::npos;
    };
    static Mnemonic parse_mnemonic(std::string_view caption);
    // The marked character itself, or 0 when none is marked.
    static char32_t mnemonic_character(const Mnemonic& parsed);
    // Draws a caption through a control's drawing context, in its font, its
    // text colour (grey when disabled) and, where it draws opaquely, on its
    // background colour, with the marked letter underlined. format takes
    // draw_text's TEXT_* bits, line breaks, tabs and wrapping included.
    // Returns the area the lines of text cover.
    static Rect caption(Handle context, const Rect& rect, std::string_view caption, unsigned format, bool disabled);
};

} // namespace platform
