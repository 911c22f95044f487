/*
 * Gives the "button" class its looks, its checked state and its answers to dialogs and assistive
 * technology. ButtonBase turns messages into presses and calls back here: clicked() changes the
 * state before the parent is notified, paint() draws by kind. The kind lives in the window's style
 * and is read afresh each time, while the check mark is a field of the control. The free functions
 * at the end take a window handle, find the Button behind it and do nothing, or answer false, when
 * there is none.
 */
#include "Button.h"

#include "ControlClass.h"
#include "Controls.h"
#include "StylePainter.h"

#include "platform/gfx/TextLayout.h"
#include "platform/window/WindowApi.h"

#include <algorithm>

namespace platform {

namespace {

// Where the caption of a check box or radio button starts: the box and a
// gap wide enough that the focus mark around the caption stays off the box.
constexpr int LABEL_LEFT = StylePainter::CHECK_BOX_SIZE + 5;

// The focus mark stands clear of the caption's letters on either side.
Rect focus_around(const Rect& text)
{
    // Two pixels wider on each side and one taller: text at (20, 5, 60, 17) gives (18, 4, 62, 18).
    // Callers clip the result, so a long caption cannot push the mark outside the button.
    return { text.left - 2, text.top - 1, text.right + 2, text.bottom + 1 };
}

} // namespace

Button* Button::from(Handle handle)
{
    return control_of<Button>(handle);
}

uint32_t Button::kind() const
{
    return get_window_style(window()) & style::BUTTON_KIND_MASK;
}

void Button::set_checked(bool checked)
{
    // An unchanged state costs no repaint. The parent is not told either way; the notification
    // belongs to ButtonBase::click.
    if (m_checked == checked)
        return;
    m_checked = checked;
    repaint();
}

void Button::clicked()
{
    if (kind() == style::CHECK_BOX) {
        set_checked(!m_checked);
    } else if (kind() == style::RADIO_BUTTON) {
        // A second click on a checked radio button leaves it checked. Its group is cleared here,
        // before the notification, so a parent that reads the states in its handler finds only
        // this one checked.
        set_checked(true);
        uncheck_rest_of_group();
    }
}

// A group runs from a control marked as its first up to the next such
// control among the parent's children; the very first child starts one
// whether marked or not.
void Button::uncheck_rest_of_group()
{
    std::vector<Handle> siblings = get_children(get_parent(window()));
    auto self = std::find(siblings.begin(), siblings.end(), window());
    if (self == siblings.end())
        return;
    auto starts_group = [](Handle handle) { return (get_window_style(handle) & style::GROUP) != 0; };
    // With children A (marked), B, C and D (marked), a click on C walks back to A and stops at D,
    // so A and B are unchecked. A marked button is the first of its own group, and the walk does
    // not move.
    auto first = self;
    while (first != siblings.begin() && !starts_group(*first))
        --first;
    // The search starts after the button itself; otherwise a marked button would end its own group
    // and nothing would be unchecked.
    auto last = std::find_if(self + 1, siblings.end(), starts_group);
    for (auto it = first; it != last; ++it) {
        // Other controls may sit within the group: from() gives nullptr for those that are no
        // Button, and the kind test passes over check boxes and push buttons.
        Button* other = *it == window() ? nullptr : from(*it);
        if (other && other->kind() == style::RADIO_BUTTON)
            other->set_checked(false);
    }
}

Param Button::dialog_code() const
{
    switch (kind()) {
    case style::DEFAULT_PUSH_BUTTON:
        return dialog_code::BUTTON | dialog_code::DEFAULT_PUSH_BUTTON;
    case style::CHECK_BOX:
        return dialog_code::BUTTON;
    case style::RADIO_BUTTON:
        return dialog_code::BUTTON | dialog_code::RADIO_BUTTON;
    // Owner-drawn buttons land here too and answer as plain push buttons.
    default:
        return dialog_code::BUTTON | dialog_code::PUSH_BUTTON;
    }
}

// An owner-drawn button shows what its parent draws, so the parent says
// what that reads as (msg::DESCRIBE_ITEM); left alone, it reads as its text.
void Button::describe(AccessibleNode& node) const
{
    switch (kind()) {
    case style::CHECK_BOX:
    case style::RADIO_BUTTON:
        node.role = kind() == style::CHECK_BOX ? AccessibleRole::check_box : AccessibleRole::radio_button;
        // Added with |= because ButtonBase has already put the focusable and pressed states into
        // the node.
        if (m_checked)
            node.states |= accessible_state::CHECKED;
        describe_caption(node, get_window_text(window()));
        break;
    case style::OWNER_DRAWN:
        node.role = AccessibleRole::push_button;
        // The text is taken as it is: no mnemonic is parsed, so an "&" stays in the name and no
        // shortcut is set.
        node.name = get_window_text(window());
        break;
    default:
        node.role = AccessibleRole::push_button;
        if (kind() == style::DEFAULT_PUSH_BUTTON)
            node.states |= accessible_state::DEFAULT;
        describe_caption(node, get_window_text(window()));
        break;
    }
}

void Button::paint(Handle context)
{
    switch (kind()) {
    case style::CHECK_BOX:
        paint_check_mark(context, false);
        break;
    case style::RADIO_BUTTON:
        paint_check_mark(context, true);
        break;
    case style::OWNER_DRAWN:
        paint_owner_drawn(context);
        break;
    default:
        paint_push_button(context);
        break;
    }
}

// The face keeps the button face colour whatever the parent answers; its
// brush shows only where the rounded corners leave the background.
void Button::paint_push_button(Handle context)
{
    Rect whole = bounds();
    // The parent is asked before the caption is drawn, since it may set the text colours while
    // answering.
    fill_rect(context, whole, request_control_brush(window(), control_color::BUTTON));
    bool is_default = kind() == style::DEFAULT_PUSH_BUTTON;
    Painter painter = painter_for(context);
    StylePainter::push_button(painter, whole, is_pushed(), is_default);

    // The thicker frame of a default or pushed button takes three pixels instead of two. An 80 by
    // 24 button has its face at (2, 2, 78, 22); pushed, the face is (3, 3, 77, 21) and the caption
    // area moves to (4, 4, 78, 22), so the caption sinks with the button.
    Rect face = whole.inset(is_default || is_pushed() ? 3 : 2);
    Rect caption_area = is_pushed() ? face.translated(1, 1) : face;
    Rect text = StylePainter::caption(context, caption_area, get_window_text(window()),
        TEXT_CENTER | TEXT_VERTICAL_CENTER | TEXT_SINGLE_LINE, !is_enabled());
    if (has_focus())
        StylePainter::focus_rect(painter, focus_around(text).intersected(face.inset(1)));
}

void Button::paint_check_mark(Handle context, bool radio)
{
    Rect whole = bounds();
    fill_rect(context, whole, request_control_brush(window(), control_color::BUTTON));
    Painter painter = painter_for(context);
    int size = radio ? StylePainter::RADIO_BUTTON_SIZE : StylePainter::CHECK_BOX_SIZE;
    // Centred in the height, rounded down: a mark of 13 in a height of 20 would start at 3.
    Point box { 0, (whole.height() - size) / 2 };
    if (radio)
        StylePainter::radio_button(painter, box, m_checked, is_pushed(), !is_enabled());
    else
        StylePainter::check_box(painter, box, m_checked, is_pushed(), !is_enabled());

    // Radio buttons use the check box's label offset too, so captions line up in a column that
    // mixes both.
    Rect label { LABEL_LEFT, 0, whole.right, whole.bottom };
    Rect text = StylePainter::caption(context, label, get_window_text(window()),
        TEXT_VERTICAL_CENTER | TEXT_SINGLE_LINE, !is_enabled());
    if (has_focus())
        StylePainter::focus_rect(painter, focus_around(text).intersected(whole));
}

void Button::paint_owner_drawn(Handle context)
{
    // The item lives on this stack frame, so the parent may use the pointer only while it handles
    // the message. No background is filled beforehand; the parent has to cover the whole
    // rectangle.
    DrawItem item;
    item.control = window();
    item.context = context;
    item.rect = bounds();
    item.pressed = is_pushed();
    item.focused = has_focus();
    item.disabled = !is_enabled();
    send_message(get_parent(window()), msg::DRAW_ITEM, get_window_id(window()), reinterpret_cast<Param>(&item));
}

// ---- Calls -----------------------------------------------------------------

void set_check(Handle button, bool checked)
{
    if (Button* target = Button::from(button))
        target->set_checked(checked);
}

bool get_check(Handle button)
{
    Button* target = Button::from(button);
    return target && target->is_checked();
}

bool is_pushed(Handle button)
{
    Button* target = Button::from(button);
    return target && target->is_pushed();
}

void set_pushed(Handle button, bool pushed)
{
    if (Button* target = Button::from(button))
        target->set_pushed(pushed);
}

void click_button(Handle button)
{
    if (Button* target = Button::from(button))
        target->click();
}

void set_default_button(Handle button, bool is_default)
{
    Button* target = Button::from(button);
    if (!target)
        return;
    uint32_t kind = target->kind();
    // Check boxes, radio buttons and owner-drawn buttons are left alone, as writing the kind bits
    // would turn them into push buttons.
    if (kind != style::PUSH_BUTTON && kind != style::DEFAULT_PUSH_BUTTON)
        return;
    uint32_t wanted = is_default ? style::DEFAULT_PUSH_BUTTON : style::PUSH_BUTTON;
    // Only the kind bits are replaced; the others, such as DISABLED and GROUP, stay as they were.
    if (kind != wanted)
        set_window_style(button, (get_window_style(button) & ~style::BUTTON_KIND_MASK) | wanted);
}

void describe_caption(AccessibleNode& node, std::string_view caption)
{
    // "&Save" gives the name "Save" and the shortcut "Alt+S"; a caption without a mnemonic leaves
    // the node's shortcut untouched.
    StylePainter::Mnemonic parsed = StylePainter::parse_mnemonic(caption);
    node.name = plain_accessible_text(parsed.text);
    char32_t letter = StylePainter::mnemonic_character(parsed);
    if (letter == 0)
        return;
    node.shortcut = "Alt+";
    // std::toupper takes only values that fit an unsigned char, so letters beyond ASCII are
    // appended in the case the caption has.
    utf8::append(node.shortcut, letter < 0x80 ? static_cast<char32_t>(std::toupper(static_cast<int>(letter))) : letter);
}

void register_button_class()
{
    register_control_class<Button>("button");
}

} // namespace platform
