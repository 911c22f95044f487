/*
 * Selects fonts and draws text and boxes in the drawing context of the current window. The context
 * is fetched anew for each call, so the window selected last decides where the output goes, and a
 * font stays selected there for later texts.
 */
#include "platform/Api.h"
#include "services/Drawing.h"
#include "services/WindowServices.h"

using namespace platform;

namespace {
Handle current_context()
{
    // The slot is tested first because UI_WINDOWDC ends the program on a free one.
    return UI_SLOTHANDLE(UI_CURRENTWINDOW()) ? UI_WINDOWDC(UI_CURRENTWINDOW()) : 0;
}

unsigned layout_format(int16_t format)
{
    unsigned layout = 0;
    if (format & 1)
        layout |= TEXT_CENTER;
    if (format & 2)
        layout |= TEXT_RIGHT;
    if (format & 4)
        layout |= TEXT_VERTICAL_CENTER;
    if (format & 32)
        layout |= TEXT_SINGLE_LINE;
    return layout;
}
} // namespace

Handle UI_MAKEFONT(int16_t height, int16_t weight, int16_t)
{
    return create_font(height, weight);
}

void UI_SETFONT(Handle font)
{
    // Values below 32 are stock font numbers, not handles; one that names no stock font leaves the
    // font unchanged.
    if (font < 32) {
        bool stock_font = font >= stock::FIRST_FONT && font <= stock::LAST_FONT && font != 15;
        if (!stock_font)
            return;
        font = GetStockObject(font);
    }
    SelectObject(current_context(), font);
}

void UI_FREEOBJECT(Handle handle)
{
    DeleteObject(handle);
}

void UI_DRAWTEXT(int x1, int y1, int x2, int y2, std::string_view text, int16_t format)
{
    if (x1 < 0 || y1 < 0 || x2 < 0 || y2 < 0)
        return;
    draw_text(current_context(), { x1, y1, x2, y2 }, text, layout_format(format));
}

void UI_TEXT(int x, int y, std::string_view text)
{
    if (!text.empty())
        text_out(current_context(), x, y, text);
}

void UI_BOX(int x1, int y1, int x2, int y2)
{
    Handle context = current_context();
    Handle previous = SelectObject(context, GetStockObject(stock::NULL_BRUSH));
    // Corners may come in any order: (20,15) and (10,10) give 10, 10, 21, 16.
    rectangle(context, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1);
    SelectObject(context, previous);
}
