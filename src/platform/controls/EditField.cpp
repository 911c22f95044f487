/*
 * Handles the messages of a one-line text field, from key, mouse and accessibility input to
 * painting. The text itself lives in the window and is read afresh through text(); the object
 * keeps only the selection and whether a drag is under way. Selection positions count characters,
 * so they are turned into byte offsets before the UTF-8 string is cut. Typing, deleting, cutting,
 * pasting and accessible values all end in replace_selection, which checks the fit, places the
 * caret and stores the text. It returns true only for a changed text, and its callers then send
 * the parent notify::CHANGE.
 */
#include "EditField.h"

#include "ControlClass.h"
#include "StylePainter.h"

#include "platform/gfx/Bevel.h"
#include "platform/gfx/TextLayout.h"
#include "platform/gfx/Utf8.h"
#include "platform/window/Accessibility.h"
#include "platform/window/ControlAccess.h"
#include "platform/window/InputRouter.h"
#include "platform/window/WindowApi.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {
// Room between the border and the text, so that the caret at either end
// stays clear of the border.
constexpr int TEXT_MARGIN = 2;
constexpr int BORDER_WIDTH = 2;
} // namespace

EditField* EditField::from(Handle handle)
{
    return control_of<EditField>(handle);
}

Param EditField::handle_message(uint16_t message, uint16_t wparam, Param lparam)
{
    Handle self = window();
    // Read anew for each message. A disabled field swallows keys, characters and presses by
    // returning 0, without passing them to the default procedure.
    bool enabled = !(get_window_style(self) & style::DISABLED);
    switch (message) {
    case msg::PAINT:
        return paint_message();
    case msg::KEY_DOWN:
        if (enabled)
            key_down(wparam, lparam);
        return 0;
    case msg::CHARACTER:
        if (enabled)
            character(wparam);
        return 0;
    case msg::LEFT_DOWN:
        if (enabled)
            press(unpack_point(lparam));
        return 0;
    case msg::MOUSE_MOVE:
        // Only the caret follows the mouse; the anchor stays where press left it, so the selection
        // can grow to either side of it.
        if (m_dragging)
            move_caret(position_at(unpack_point(lparam).x), true);
        return 0;
    case msg::LEFT_UP:
        if (m_dragging) {
            // Cleared before the capture is released, so that a CAPTURE_LOST arriving meanwhile
            // finds the drag already ended.
            m_dragging = false;
            release_capture();
        }
        return 0;
    case msg::CAPTURE_LOST:
        m_dragging = false;
        return 0;
    case msg::SET_FOCUS:
        set_text_entry(self);
        repaint();
        notify(notify::SET_FOCUS);
        return 0;
    case msg::KILL_FOCUS:
        set_text_entry(0);
        if (m_dragging) {
            m_dragging = false;
            release_capture();
        }
        repaint();
        notify(notify::KILL_FOCUS);
        return 0;
    case msg::SET_TEXT:
        default_window_proc(self, message, wparam, lparam);
        // Old positions could lie beyond the end of the new text. This path neither checks the
        // width nor sends notify::CHANGE, unlike set_value.
        m_selection = {};
        repaint();
        return 1;
    case msg::GET_DIALOG_CODE:
        // With these answers the dialog's keyboard leaves the arrows and plain letters to the
        // field instead of moving within a group or pressing a button by its mnemonic. Tab, Enter
        // and Alt with a letter still work for the dialog.
        return dialog_code::WANTS_ARROWS | dialog_code::WANTS_CHARACTERS;
    case msg::DESCRIBE: {
        auto& node = *reinterpret_cast<AccessibleNode*>(lparam);
        node.role = AccessibleRole::text_field;
        node.value = text();
        node.states |= accessible_state::FOCUSABLE;
        node.actions |= accessible_actions::FOCUS | accessible_actions::SET_VALUE;
        return 1;
    }
    case msg::ACCESSIBLE_ACTION:
        if (wparam == static_cast<uint16_t>(AccessibleAction::focus))
            set_focus(self);
        else if (wparam == static_cast<uint16_t>(AccessibleAction::set_value) && enabled)
            set_value(take_accessible_value(self));
        return 0;
    default:
        return default_window_proc(self, message, wparam, lparam);
    }
}

void EditField::set_selection(int anchor, int caret)
{
    // Both ends are held within the text, so callers may pass positions such as -1 or length() +
    // 1. The anchor may lie after the caret; code that needs them in order uses start() and end().
    int end = length();
    EditSelection wanted { std::clamp(anchor, 0, end), std::clamp(caret, 0, end) };
    if (wanted == m_selection)
        return;
    m_selection = wanted;
    repaint();
}

// ---- Layout ----------------------------------------------------------------

int EditField::border() const
{
    return (get_window_style(window()) & style::EDIT_BORDER) ? BORDER_WIDTH : 0;
}

// The part of the client area that text may fill, and the limit for what fits. With a border the
// inset is 2 + 2 = 4, so a client width of 100 leaves 92 for text, from 4 to 96.
Rect EditField::text_area() const
{
    Rect whole = client_rect(window());
    int inset = border() + TEXT_MARGIN;
    return { inset, text_top(), whole.right - inset, text_top() + text_metrics(get_dc(window())).height };
}

int EditField::text_top() const
{
    // Centres the line by the font's height: a client height of 24 and a text height of 16 put the
    // top at 4.
    return (client_rect(window()).height() - text_metrics(get_dc(window())).height) / 2;
}

int EditField::text_width(std::string_view text) const
{
    // The width is in the low 16 bits of the extent; the mask drops the rest.
    return static_cast<int>(get_text_extent(get_dc(window()), text) & 0xFFFF);
}

// The boundary between characters nearest to x.
int EditField::position_at(int x) const
{
    std::string current = text();
    int offset = x - text_area().left;
    // Compares x with the width of every prefix, starting from the empty one. With boundaries at
    // 0, 8 and 16, an offset of 12 is 4 away from both 8 and 16, and the strict comparison below
    // keeps the earlier one, position 1. An x left of the text gives 0.
    int best = 0;
    int best_distance = std::abs(offset);
    int characters = static_cast<int>(utf8::length(current));
    for (int position = 1; position <= characters; ++position) {
        int distance = std::abs(offset - text_width(utf8::first(current, static_cast<size_t>(position))));
        if (distance < best_distance) {
            best = position;
            best_distance = distance;
        }
    }
    return best;
}

// ---- Editing ---------------------------------------------------------------

bool EditField::replace_selection(std::string_view inserted)
{
    std::string current = text();
    size_t start = utf8::offset_of(current, static_cast<size_t>(m_selection.start()));
    size_t end = utf8::offset_of(current, static_cast<size_t>(m_selection.end()));
    std::string next = current.substr(0, start);
    next += inserted;
    next += current.substr(end);
    int width = text_width(next);
    // Refused only if the result is both too wide and wider than before. Text set through SET_TEXT
    // may already exceed the area: with room for 100 and a text of 130, a deletion down to 120 is
    // accepted, while growth to 135 beeps and changes nothing.
    if (width > text_area().width() && width > text_width(current)) {
        message_beep(0);
        return false;
    }
    // Worked out from the old selection, before it is overwritten: replacing characters 1 to 3 of
    // "abcd" with "X" gives "aXd" and the caret at 2.
    int caret = m_selection.start() + static_cast<int>(utf8::length(inserted));
    m_selection = { caret, caret };
    repaint();
    // Typing the same character over a selected one moves the caret but is no change, so no
    // notify::CHANGE follows.
    if (next == current)
        return false;
    store_text(std::move(next));
    return true;
}

bool EditField::delete_before_caret()
{
    // Without a selection, the character before the caret is selected first: a caret at 3 gets the
    // anchor 2, and replacing that range with nothing leaves the caret at 2.
    if (m_selection.is_empty()) {
        if (m_selection.caret == 0)
            return false;
        m_selection.anchor = m_selection.caret - 1;
    }
    return replace_selection({});
}

bool EditField::delete_after_caret()
{
    if (m_selection.is_empty()) {
        if (m_selection.caret == length())
            return false;
        // The anchor goes past the caret, so start() is still the caret's position and it stays in
        // place after the deletion.
        m_selection.anchor = m_selection.caret + 1;
    }
    return replace_selection({});
}

void EditField::copy() const
{
    if (m_selection.is_empty())
        return;
    std::string current = text();
    size_t start = utf8::offset_of(current, static_cast<size_t>(m_selection.start()));
    size_t end = utf8::offset_of(current, static_cast<size_t>(m_selection.end()));
    set_clipboard_text(current.substr(start, end - start));
}

bool EditField::cut()
{
    if (m_selection.is_empty())
        return false;
    // Must come first, since replace_selection collapses the selection that copy reads.
    copy();
    return replace_selection({});
}

// One line only: the clipboard's text up to its first line break, without
// the other control characters, goes in whole or not at all.
bool EditField::paste()
{
    std::string pasted;
    for (char character : clipboard_text()) {
        if (character == '\r' || character == '\n')
            break;
        // The cast matters where char is signed: the bytes of a character beyond ASCII would be
        // negative there and be dropped as control characters. "ab", a tab, "c", a line break and
        // "d" come out as "abc".
        if (static_cast<uint8_t>(character) >= 0x20 && character != 0x7F)
            pasted += character;
    }
    if (pasted.empty() && m_selection.is_empty())
        return false;
    return replace_selection(pasted);
}

// The whole text replaced as if it were selected and the new one pasted:
// one line, no control characters, refused whole when it does not fit.
void EditField::set_value(const std::string& value)
{
    std::string typed;
    for (char character : value) {
        if (character == '\r' || character == '\n')
            break;
        if (static_cast<uint8_t>(character) >= 0x20 && character != 0x7F)
            typed += character;
    }
    // Selecting everything makes replace_selection discard the old text whole; an empty value
    // therefore clears the field.
    m_selection = { 0, length() };
    if (replace_selection(typed))
        notify(notify::CHANGE);
}

void EditField::move_caret(int position, bool extend)
{
    int caret = std::clamp(position, 0, length());
    // Without extend both ends land on the same position, which drops any selection.
    set_selection(extend ? m_selection.anchor : caret, caret);
}

// ---- Input -----------------------------------------------------------------

void EditField::key_down(uint16_t key, Param modifiers)
{
    bool shift = (modifiers & key::WITH_SHIFT) != 0;
    bool control = (modifiers & key::WITH_CONTROL) != 0;
    bool changed = false;
    switch (key) {
    case key::LEFT:
        // Without Shift an arrow first drops the selection at its edge.
        move_caret(!shift && !m_selection.is_empty() ? m_selection.start() : m_selection.caret - 1, shift);
        break;
    // With anchor 2 and caret 5, Right alone collapses to 5 and Left to 2, while Shift+Right keeps
    // the anchor and moves the caret to 6.
    case key::RIGHT:
        move_caret(!shift && !m_selection.is_empty() ? m_selection.end() : m_selection.caret + 1, shift);
        break;
    case key::HOME:
        move_caret(0, shift);
        break;
    case key::END:
        move_caret(length(), shift);
        break;
    case key::BACKSPACE:
        changed = delete_before_caret();
        break;
    case key::DELETE:
        changed = shift ? cut() : delete_after_caret();
        break;
    case key::INSERT:
        if (control)
            copy();
        else if (shift)
            changed = paste();
        break;
    case 'A':
        if (control)
            set_selection(0, length());
        break;
    case 'C':
        if (control)
            copy();
        break;
    case 'X':
        // The test of control comes first, so a plain X never reaches cut(); its letter is
        // inserted by the character message instead.
        changed = control && cut();
        break;
    case 'V':
        changed = control && paste();
        break;
    default:
        break;
    }
    if (changed)
        notify(notify::CHANGE);
}

void EditField::character(char32_t character)
{
    // Backspace is taken as a key, since the character made from it is
    // queued behind whatever input came after it.
    if (character < 0x20 || (character >= 0x7F && character < 0xA0))
        return;
    std::string typed;
    utf8::append(typed, character);
    if (replace_selection(typed))
        notify(notify::CHANGE);
}

void EditField::press(Point point)
{
    if (get_focus() != window())
        set_focus(window());
    bool extend = (InputRouter::modifiers() & key::WITH_SHIFT) != 0;
    // With Shift the existing anchor is kept, so the click extends the selection; otherwise it
    // sets the anchor from which a drag selects.
    move_caret(position_at(point.x), extend);
    set_capture(window());
    m_dragging = true;
}

// ---- Painting --------------------------------------------------------------

void EditField::paint(Handle context)
{
    Rect whole = client_rect(window());
    Handle brush = request_control_brush(window(), control_color::EDIT);
    Painter painter = painter_for(context);
    if (border())
        bevel::sunken_field(painter, whole, system_color(SystemColor::window));
    // Fills only inside the border, so the bevel just drawn is kept.
    fill_rect(context, whole.inset(border()), brush);

    // The line is drawn as three runs: with 2 to 4 selected, "abcdef" becomes "ab", "cd" in the
    // highlight colours and "ef". Each run starts at the measured width of the text before it.
    std::string current = text();
    std::string_view all(current);
    size_t start = utf8::offset_of(all, static_cast<size_t>(m_selection.start()));
    size_t end = utf8::offset_of(all, static_cast<size_t>(m_selection.end()));
    int left = text_area().left;
    bool disabled = (get_window_style(window()) & style::DISABLED) != 0;
    std::optional<Color> plain;
    if (disabled)
        plain = system_color(SystemColor::gray_text);
    draw_run(context, left, all.substr(0, start), plain, std::nullopt);
    int selection_left = left + text_width(all.substr(0, start));
    draw_run(context, selection_left, all.substr(start, end - start), system_color(SystemColor::highlight_text),
        system_color(SystemColor::highlight));
    draw_run(context, left + text_width(all.substr(0, end)), all.substr(end), plain, std::nullopt);
    // Comes last because the caret inverts the pixels already drawn.
    if (get_focus() == window())
        draw_caret(painter, left + text_width(utf8::first(all, static_cast<size_t>(m_selection.caret))));
}

void EditField::draw_run(Handle context, int x, std::string_view run, std::optional<Color> text_color,
    std::optional<Color> background) const
{
    if (run.empty())
        return;
    // The band ends at the text area's right edge, which also limits the background of a run that
    // is too long.
    Rect area = text_area();
    Rect band { x, area.top, area.right, area.bottom };
    if (background) {
        Painter painter = painter_for(context);
        painter.fill_rect(Rect { x, area.top, x + text_width(run), area.bottom }.intersected(band), *background);
    }
    Color old_text = set_text_color(context, text_color.value_or(get_text_color(context)));
    Color old_background = set_background_color(context, background.value_or(get_background_color(context)));
    draw_text(context, band, run, TEXT_SINGLE_LINE);
    // Put back so that the run after the selection does not inherit the highlight colours.
    set_text_color(context, old_text);
    set_background_color(context, old_background);
}

// The caret inverts what lies under it, so that it shows on the text's
// background and on the selection's alike.
void EditField::draw_caret(Painter& painter, int x) const
{
    Rect area = text_area();
    painter.set_clip(client_rect(window()).inset(border()).intersected(painter.clip()));
    // set_pixel takes logical coordinates, but the surface is read in its own pixels. With origin
    // (10, 20) and scale 2, the point (5, 3) is read at (30, 46).
    Point origin = painter.origin();
    for (int y = area.top; y < area.bottom; ++y)
        painter.set_pixel(x, y,
            painter.surface().pixel((x + origin.x) * painter.scale(), (y + origin.y) * painter.scale()) ^ 0x00FFFFFF);
}

void EditField::repaint()
{
    invalidate(window(), nullptr, false);
}

void EditField::notify(uint16_t code)
{
    // For a change this is sent after the text is stored, so a parent that reads the field in its
    // handler gets the new text.
    send_message(get_parent(window()), msg::COMMAND, get_window_id(window()), pack_command(window(), code));
}

std::string EditField::text() const
{
    return get_window_text(window());
}

int EditField::length() const
{
    return static_cast<int>(utf8::length(text()));
}

void EditField::store_text(std::string text)
{
    // A SET_TEXT message here would reset the caret that replace_selection has just placed.
    set_text_quietly(window(), std::move(text));
}

// ---- Calls -----------------------------------------------------------------

void set_edit_selection(Handle edit, int anchor, int caret)
{
    if (EditField* field = EditField::from(edit))
        field->set_selection(anchor, caret);
}

EditSelection get_edit_selection(Handle edit)
{
    EditField* field = EditField::from(edit);
    // A handle that is no edit field gives the same default selection that SET_TEXT resets to.
    return field ? field->selection() : EditSelection {};
}

void register_edit_class()
{
    register_control_class<EditField>("edit");
}

} // namespace platform
