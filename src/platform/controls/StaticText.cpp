/*
 * Draws a text label on the background its parent picks and answers the few messages a label
 * treats specially. Each paint asks the parent for a brush and remembers whether it was the null
 * brush. A later change of text uses that to decide whether the parent or just the label must be
 * redrawn.
 */
#include "StaticText.h"

#include "ControlClass.h"
#include "Controls.h"
#include "StylePainter.h"

#include "platform/gfx/TextLayout.h"
#include "platform/window/ControlAccess.h"
#include "platform/window/WindowApi.h"

namespace platform {

Param StaticText::handle_message(uint16_t message, uint16_t wparam, Param lparam)
{
    Handle self = window();
    switch (message) {
    case msg::PAINT:
        return paint_message();
    case msg::SET_TEXT:
        // The old text goes first, while the parent may still have to
        // draw what lies behind a transparent one.
        repaint();
        default_window_proc(self, message, wparam, lparam);
        return 1;
    case msg::GET_DIALOG_CODE:
        return dialog_code::STATIC;
    case msg::DESCRIBE: {
        auto& node = *reinterpret_cast<AccessibleNode*>(lparam);
        node.role = AccessibleRole::label;
        describe_caption(node, get_window_text(self));
        // A label cannot be pressed, so it offers no shortcut even if its caption marks a letter.
        node.shortcut.clear();
        return node.name.empty() ? 0 : 1;
    }
    default:
        return default_window_proc(self, message, wparam, lparam);
    }
}

void StaticText::paint(Handle context)
{
    Rect whole = client_rect(window());
    Handle brush = request_control_brush(window(), control_color::STATIC);
    // The null brush fills nothing, so the pixels behind the text are the parent's and this window
    // cannot restore them itself.
    m_transparent = brush == get_stock_object(stock::NULL_BRUSH);
    fill_rect(context, whole, brush);
    uint32_t window_style = get_window_style(window());
    unsigned format = TEXT_EXPAND_TABS | TEXT_WORD_BREAK;
    switch (window_style & style::TEXT_ALIGN_MASK) {
    case style::TEXT_CENTER:
        format |= TEXT_CENTER;
        break;
    case style::TEXT_RIGHT:
        format |= TEXT_RIGHT;
        break;
    default:
        break;
    }
    StylePainter::caption(context, whole, get_window_text(window()), format, (window_style & style::DISABLED) != 0);
}

void StaticText::repaint()
{
    const Window* self = window_of(window());
    if (m_transparent && self) {
        // The window's rect is in its parent's coordinates, which is what invalidating the parent
        // needs. Before the first paint m_transparent is false and the label invalidates just
        // itself.
        Rect area = self->rect;
        invalidate(self->parent, &area, true);
    } else {
        invalidate(window(), nullptr, false);
    }
}

void register_static_class()
{
    register_control_class<StaticText>("static");
}

} // namespace platform
