#pragma once

// The platform's own controls as the rest of the platform and the services
// use them: the "button", "static" and "edit" classes, what they tell their
// parent, and the calls that reach into them.
//
// Every notification reaches the parent as msg::COMMAND with wparam the
// control's id and lparam pack_command(control, code). Before a button
// (other than an owner-drawn one), a static or an edit field draws, it sends
// its parent msg::CONTROL_COLOR with wparam its drawing context and lparam
// (kind << 16) | its handle; the parent sets the context's text and
// background colours and returns the brush for the control's background
// (0: the kind's default).

#include "StylePainter.h"

#include "platform/backend/AccessibleTree.h"
#include "platform/gfx/Types.h"
#include "platform/gfx/Utf8.h"
#include "platform/window/Message.h"
#include "platform/window/WindowApi.h"

#include <cctype>
#include <string_view>

namespace platform {

namespace notify {
constexpr uint16_t CLICKED = 0;
constexpr uint16_t CHANGE = 1;     // the user changed an edit field's text
constexpr uint16_t SET_FOCUS = 2;  // an edit field gained the focus
constexpr uint16_t KILL_FOCUS = 3; // an edit field lost the focus
} // namespace notify

// What a control answers to msg::GET_DIALOG_CODE: the keys it keeps for
// itself and what kind of control it is, so that dialog keyboard handling
// can move among controls without knowing their classes.
namespace dialog_code {
constexpr Param WANTS_ARROWS = 0x01;
constexpr Param WANTS_CHARACTERS = 0x02;
constexpr Param PUSH_BUTTON = 0x04;
constexpr Param DEFAULT_PUSH_BUTTON = 0x08;
constexpr Param RADIO_BUTTON = 0x10;
constexpr Param BUTTON = 0x20; // any button: push, check box, radio, owner-drawn
constexpr Param STATIC = 0x40;
} // namespace dialog_code

// Sent with msg::DRAW_ITEM (wparam the button's id, lparam a pointer to
// this) before an owner-drawn button shows: the parent draws the whole face
// into context, the button's own.
struct DrawItem {
    Handle control = 0;
    Handle context = 0;
    Rect rect;              // (0, 0, width, height)
    bool pressed = false;   // held down with the pointer over it, or Space
    bool focused = false;
    bool disabled = false;
};

// Asks the control's parent for its colours and gives the brush to paint
// its background with: the parent's answer, or the kind's default when it
// answered 0.
inline Handle request_control_brush(Handle control, uint16_t kind)
{
    Param answer = send_message(get_parent(control), msg::CONTROL_COLOR, get_dc(control),
        (static_cast<Param>(kind) << 16) | control);
    if (auto brush = static_cast<Handle>(answer))
        return brush;
    return get_stock_object(kind == control_color::BUTTON ? stock::LIGHT_GRAY_BRUSH : stock::WHITE_BRUSH);
}

// ---- Buttons ---------------------------------------------------------------

// A check box or radio button's state. Setting changes that button alone and
// tells nobody; the other radio buttons of its group stay as they are.
void set_check(Handle button, bool checked);
bool get_check(Handle button);
// Whether the button shows pushed in: held down by the pointer or by Space,
// or set so by set_pushed.
bool is_pushed(Handle button);
// Shows the button pushed in or normal, as a press would, without a click.
void set_pushed(Handle button, bool pushed);
// What a click does (a check box toggles, a radio button checks itself),
// then the click notification; nothing for a disabled button.
void click_button(Handle button);
// Turns a push button into the default push button (thick frame) or back.
void set_default_button(Handle button, bool is_default);

// The lower-case mnemonic letter that "&" marks in a caption, or 0.
inline char32_t mnemonic_of(std::string_view caption)
{
    return utf8::fold_case(StylePainter::mnemonic_character(StylePainter::parse_mnemonic(caption)));
}

// ---- Assistive technology ----------------------------------------------------

// Names a node by a caption as it shows: the mnemonic's "&" taken out and
// the blanks around it; the marked letter, if any, becomes its shortcut with
// Alt ("Alt+S").
void describe_caption(AccessibleNode& node, std::string_view caption);

// ---- Edit fields -----------------------------------------------------------

// The selection runs from anchor to caret; the caret is where typing goes.
// Both count characters from the start of the text.
struct EditSelection {
    int anchor = 0;
    int caret = 0;
    int start() const { return anchor < caret ? anchor : caret; }
    int end() const { return anchor < caret ? caret : anchor; }
    bool is_empty() const { return anchor == caret; }
    bool operator==(const EditSelection&) const = default;
};
// Positions beyond the text are brought to its end.
void set_edit_selection(Handle edit, int anchor, int caret);
EditSelection get_edit_selection(Handle edit);

// ---- Registration ----------------------------------------------------------

void register_button_class();
void register_static_class();
void register_edit_class();
inline void register_control_classes()
{
    register_button_class();
    register_static_class();
    register_edit_class();
}

} // namespace platform
