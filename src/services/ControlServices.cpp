/*
 * Creates child controls in the current window, finds them again by id and draws the face of an
 * owner-drawn button. No list of controls is kept here: each lookup goes through the numbered
 * windows afresh. The check calls take an id and do that lookup themselves, while the text calls
 * work on a handle the caller already holds.
 */
#include "platform/Api.h"
#include "services/ControlServices.h"
#include "services/WindowServices.h"

using namespace platform;

namespace {
constexpr size_t CONTROL_TEXT_LENGTH = 240;
constexpr int16_t SEARCHED_WINDOWS = 31; // windows 0..30

uint32_t control_style(int16_t control_class, uint16_t style_bits)
{
    uint32_t bits = style::VISIBLE | style::CHILD;
    if (style_bits & UI_GROUPSTART)
        bits |= style::GROUP;
    if (style_bits & UI_TABSTOP)
        bits |= style::TAB_STOP;
    switch (control_class) {
    case UI_STATIC:
        return bits | ((style_bits & UI_CENTERED) ? style::TEXT_CENTER : style::TEXT_LEFT);
    case UI_BUTTON:
        // The first flag found wins: owner-drawn, then check box, then radio button. A button with
        // none of them is a push button.
        if (style_bits & UI_OWNERDRAWN)
            return bits | style::OWNER_DRAWN;
        if (style_bits & UI_AUTOCHECKBOX)
            return bits | style::CHECK_BOX;
        if (style_bits & UI_AUTORADIO)
            return bits | style::RADIO_BUTTON;
        return bits | style::PUSH_BUTTON;
    default:
        return bits | style::EDIT_BORDER;
    }
}

const char* class_name(int16_t control_class)
{
    switch (control_class) {
    case UI_STATIC:
        return "static";
    case UI_BUTTON:
        return "button";
    default:
        return "edit";
    }
}
} // namespace

Handle UI_CREATECONTROL(std::string_view text, uint16_t id, int16_t control_class, uint16_t style_bits, int x,
    int y, int w, int h)
{
    Handle parent = UI_WINDOWHANDLE(UI_CURRENTWINDOW());
    Handle control = create_window(class_name(control_class), text.substr(0, CONTROL_TEXT_LENGTH),
        control_style(control_class, style_bits), Rect::from_size(x, y, w, h), parent, id);
    if (!control)
        UI_FATALERROR(UI_ERRNOWINDOW);
    return control;
}

void UI_SETDIALOGKEYS(int16_t n, uint16_t default_id, uint16_t cancel_id)
{
    set_dialog_keys(UI_WINDOWHANDLE(n), default_id, cancel_id);
}

// When two windows hold the same id, the one with the lower number wins. The result is 0 when none
// has it.
Handle UI_FINDCONTROL(uint16_t id)
{
    for (int16_t n = 0; n < SEARCHED_WINDOWS; ++n)
        if (Handle window = UI_SLOTHANDLE(n))
            if (Handle control = get_dialog_item(window, id))
                return control;
    return 0;
}

// Only state 1 checks the control; 0 or 2 clears it. An id found in no window is ignored, and
// UI_GETCHECK reads it as 0.
void UI_SETCHECK(uint16_t id, int16_t state)
{
    if (Handle control = UI_FINDCONTROL(id))
        set_check(control, state == 1);
}

int16_t UI_GETCHECK(uint16_t id)
{
    Handle control = UI_FINDCONTROL(id);
    return control && get_check(control) ? 1 : 0;
}

void UI_SETTEXT(Handle handle, std::string_view text)
{
    set_window_text(handle, text);
}

std::string UI_GETTEXT(Handle handle)
{
    return get_window_text(handle);
}

void UI_DRAWSFACE(Handle button, Handle context, int w, int h, bool pressed, bool focused)
{
    Handle face = create_solid_brush(system_color(SystemColor::button_face));
    fill_rect(context, { 0, 0, w, h }, face);
    DeleteObject(face);

    // White and grey in the classic look; high contrast gives a black shadow.
    Color light = system_color(SystemColor::button_highlight);
    Color shadow = system_color(SystemColor::button_shadow);
    // Swapping the two pens makes a raised face look sunken.
    Handle upper = CreatePen(pen_style::SOLID, 1, pressed ? shadow : light);
    Handle lower = CreatePen(pen_style::SOLID, 1, pressed ? light : shadow);
    Handle previous = SelectObject(context, upper);
    move_to(context, 0, h - 1);
    line_to(context, 0, 0);
    line_to(context, w, 0);
    move_to(context, 1, h - 2);
    line_to(context, 1, 1);
    line_to(context, w - 1, 1);
    SelectObject(context, lower);
    move_to(context, 1, h - 1);
    line_to(context, w - 1, h - 1);
    line_to(context, w - 1, 0);
    move_to(context, 2, h - 2);
    line_to(context, w - 2, h - 2);
    line_to(context, w - 2, 1);
    // The earlier pen goes back first, because a pen must not be deleted while a context has it
    // selected.
    SelectObject(context, previous);
    DeleteObject(upper);
    DeleteObject(lower);

    std::string caption = get_window_text(button);
    // The first character only marks the kind of face. The test for an empty caption is needed
    // because substr(1) would throw on it.
    std::string shown = caption.empty() ? std::string() : caption.substr(1);
    Rect area { 0, 0, w, h };
    // Moving only the left and top edges by 2 shifts the centred text by 1: with w = 40 the centre
    // goes from 20 to 21.
    if (pressed)
        area = { 2, 2, w, h };
    SetTextColor(context, system_color(SystemColor::button_text));
    SetBkColor(context, system_color(SystemColor::button_face));
    set_background_opaque(context, true);
    draw_text(context, area, shown, TEXT_CENTER | TEXT_VERTICAL_CENTER | TEXT_SINGLE_LINE);
    if (focused) {
        // Width is in the low 16 bits and height in the high ones: 0x0010002A is 42 by 16. In an
        // unpressed face 100 wide, left is then 29 and the focus rectangle runs from 28 to 72.
        uint32_t extent = GetTextExtent(context, shown);
        int text_width = static_cast<int>(extent & 0xFFFF);
        int text_height = static_cast<int>(extent >> 16);
        int left = area.left + ((area.width() - text_width) >> 1);
        int top = area.top + ((area.height() - text_height) >> 1);
        draw_focus_rect(context, Rect::from_size(left - 1, top - 1, text_width + 2, text_height + 2));
    }
}
