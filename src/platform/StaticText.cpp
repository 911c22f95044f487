/*
 * Draws static text controls and redraws them when their text changes. The class procedure hands
 * each message to the control object attached to the window. Painting asks for a background brush
 * and notes whether it was the null brush; a later text change uses that note to decide whether
 * the parent's area or the control itself is invalidated.
 */
#include "StaticText.h"

#include "Api.h"
#include "Controls.h"
#include "StylePainter.h"
#include "TextLayout.h"
#include "WindowInternals.h"

namespace platform {

Param StaticText::handle_message(uint16_t message, uint16_t wparam, Param lparam)
{
    Handle self = window();
    switch (message) {
    case msg::PAINT: {
        Rect painted;
        Handle context = begin_paint(self, painted);
        paint(context);
        end_paint(self);
        return 0;
    }
    case msg::SET_TEXT:
        // The old text goes first, while the parent may still have to
        // draw what lies behind a transparent one.
        repaint();
        default_window_proc(self, message, wparam, lparam);
        return 1;
    case msg::GET_DIALOG_CODE:
        return dialog_code::STATIC;
    default:
        return default_window_proc(self, message, wparam, lparam);
    }
}

void StaticText::paint(Handle context)
{
    Rect whole = client_rect(window());
    Handle brush = request_control_brush(window(), control_color::STATIC);
    // A null brush fills nothing, so what the parent drew stays visible behind the text. repaint()
    // goes by the value from the latest paint.
    m_transparent = brush == GetStockObject(stock::NULL_BRUSH);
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
    Window* self = internal::find_window(window());
    if (m_transparent && self) {
        // The parent has to redraw this area, since painting over a null brush would leave the old
        // letters under the new ones.
        Rect area = self->rect;
        invalidate(self->parent, &area, true);
    } else {
        // No erase is needed: paint() first fills the whole client area with its brush.
        invalidate(window(), nullptr, false);
    }
}

static Param static_procedure(Handle window, uint16_t message, uint16_t wparam, Param lparam)
{
    Window* target = internal::find_window(window);
    // A window without a control object still gets the default handling.
    if (target && target->control)
        return target->control->handle_message(message, wparam, lparam);
    return default_window_proc(window, message, wparam, lparam);
}

void register_static_class()
{
    WindowClass static_class;
    static_class.name = "static";
    static_class.procedure = &static_procedure;
    static_class.make_control = [](Handle window) -> std::unique_ptr<Control> {
        return std::make_unique<StaticText>(window);
    };
    register_class(std::move(static_class));
}

} // namespace platform
