#include "drill/Card.h"
#include "drill/DrillState.h"
#include "platform/Api.h"
#include "services/Services.h"
#include "shared/Alerts.h"
#include "shared/Frame.h"
#include "shared/Handles.h"

#include <algorithm>

int32_t L_NEWRGB = 0;
std::string X_STRNG;
std::string X_Q;
int16_t W_MIDPOINT = 0;
int16_t W_ENDPOINT = 0;
int16_t W_TEXTLENGTH = 0;
int16_t W_DRAWNRIGHT = 0;

namespace {

constexpr int16_t RIGHT_ALIGNED = 2;
constexpr int16_t CENTRED_ON_ONE_LINE = 37;
constexpr int16_t CARD_RIGHT = 255;
constexpr int16_t ICON_SIZE = 32;
constexpr int16_t COLUMN_LEFT = 25;
constexpr int16_t COLUMN_RIGHT = 150;
constexpr int16_t PROBLEM_FONT_HEIGHT = 45;
constexpr int16_t BOLD = 700;
// Ink may overhang a text's measured width by a pixel.
constexpr int16_t OVERHANG = 1;

int16_t text_width(platform::Handle context, const std::string& text)
{
    return static_cast<int16_t>(platform::GetTextExtent(context, text) & 0xFFFF);
}

// The bars of the written forms: a 3-pixel pen that stays inside each box,
// so that a box 3 pixels wide or 6 high comes out solid.
void select_bar_pen(platform::Handle context)
{
    W_HPEN = platform::CreatePen(platform::pen_style::INSIDE_FRAME, 3, platform::rgb(0, 0, 0));
    W_HOLDPEN = platform::SelectObject(context, W_HPEN);
}

void drop_bar_pen(platform::Handle context)
{
    platform::SelectObject(context, W_HOLDPEN);
    platform::DeleteObject(W_HPEN);
}

// A line of the column form wider than its rectangle would lose its left
// end, and with it the operator: a five-digit operand after its sign does
// not fit. Such a line is drawn in a smaller size of the face, one that
// fits, with its foot where the full size stands; a line that fits is
// drawn as it always was.
void draw_column_line(platform::Handle context, int16_t top, const std::string& line)
{
    constexpr int room = COLUMN_RIGHT - COLUMN_LEFT;
    int width = text_width(context, line);
    if (width <= room) {
        UI_DRAWTEXT(COLUMN_LEFT, top, COLUMN_RIGHT, top + 50, line, RIGHT_ALIGNED);
        return;
    }
    int height = PROBLEM_FONT_HEIGHT * room / width;
    platform::Handle font = UI_MAKEFONT(static_cast<int16_t>(height), BOLD, UI_SWISS);
    UI_SETFONT(font);
    // Widths do not shrink exactly with the size: hinting rounds them.
    while (text_width(context, line) > room && height > 1) {
        UI_SETFONT(W_FNT1);
        UI_FREEOBJECT(font);
        font = UI_MAKEFONT(static_cast<int16_t>(--height), BOLD, UI_SWISS);
        UI_SETFONT(font);
    }
    int foot = top + PROBLEM_FONT_HEIGHT - height;
    UI_DRAWTEXT(COLUMN_LEFT, foot, COLUMN_RIGHT, top + 50, line, RIGHT_ALIGNED);
    UI_SETFONT(W_FNT1);
    UI_FREEOBJECT(font);
}

void draw_column(platform::Handle context)
{
    draw_column_line(context, 5, std::to_string(W_FIRSTNUM));
    draw_column_line(context, 55, P_SHOWNSIGN() + " " + std::to_string(W_SECONDNUM));
    select_bar_pen(context);
    UI_BOX(75, 105, 150, 100);
    drop_bar_pen(context);
    platform::DrawIcon(context, 115, 115, W_HICON);
    W_DRAWNRIGHT = 150;
}

// Divisor, then the dividend under a bracket whose size comes from the
// measured widths, so that it fits numbers of any length.
void draw_long_division(platform::Handle context)
{
    X_STRNG = std::to_string(W_SECONDNUM) + "  " + std::to_string(W_FIRSTNUM);
    UI_TEXT(25, 80, X_STRNG);
    X_Q = std::to_string(W_SECONDNUM) + " ";
    W_MIDPOINT = text_width(context, X_Q);
    X_Q = ' ' + std::to_string(W_FIRSTNUM);
    W_ENDPOINT = text_width(context, X_Q);
    select_bar_pen(context);
    UI_BOX(W_MIDPOINT + 25, 80, W_MIDPOINT + 27, 120);
    UI_BOX(W_MIDPOINT + 25, 80, W_MIDPOINT + W_ENDPOINT + 25, 75);
    drop_bar_pen(context);
    platform::DrawIcon(context, W_MIDPOINT + 33, 35, W_HICON);
    W_DRAWNRIGHT = static_cast<int16_t>(std::max({ 25 + text_width(context, X_STRNG) + OVERHANG,
        W_MIDPOINT + W_ENDPOINT + 25, W_MIDPOINT + 33 + ICON_SIZE - 1 }));
}

void draw_one_line(platform::Handle context)
{
    X_MSG = std::to_string(W_FIRSTNUM) + " " + P_SHOWNSIGN() + " " + std::to_string(W_SECONDNUM) + " = ";
    UI_TEXT(25, 20, X_MSG);
    W_TEXTLENGTH = text_width(context, X_MSG);
    platform::DrawIcon(context, W_TEXTLENGTH + 35, 25, W_HICON);
    W_DRAWNRIGHT = static_cast<int16_t>(W_TEXTLENGTH + 35 + ICON_SIZE - 1);
}

} // namespace

std::string P_SHOWNSIGN()
{
    if (X_OPSYM == "x")
        // TRANSLATORS: the sign between the numbers of a multiplication, as a
        // child's school writes it: "x" stays as it is, or "×" or "·".
        return UI_TRANSLATE_IN("multiplication sign", "x");
    if (X_OPSYM == "\xC3\xB7")
        // TRANSLATORS: the sign between the numbers of a division, as a
        // child's school writes it: "÷" stays as it is, or ":".
        return UI_TRANSLATE_IN("division sign", "\xC3\xB7");
    return X_OPSYM;
}

void P_DRAWEQUATION()
{
    platform::Handle context = UI_WINDOWDC(1);
    UI_SETFONT(W_FNT1);
    platform::SetTextColor(context, static_cast<platform::Color>(L_NEWRGB));
    if (W_VERTICAL == 1 && W_OPERATION != 8)
        draw_column(context);
    else if (W_VERTICAL == 1)
        draw_long_division(context);
    else
        draw_one_line(context);

    // The blanks around the label widen its grey band, so that each label
    // covers the shorter one drawn before it.
    UI_SETFONT(W_FNT2);
    platform::SetTextColor(context, platform::rgb(0, 0, 255));
    X_MSG = "   " + UI_NUMBERED("Problem %d", { W_PROBLEM }) + "   ";
    UI_DRAWTEXT(10, 155, 255, 215, X_MSG, CENTRED_ON_ONE_LINE);

    platform::SetTextColor(context, platform::rgb(0, 0, 0));
    UI_SETFONT(platform::stock::SYSTEM_FONT);
    // TRANSLATORS: the caption over the five answers, 90 pixels wide.
    UI_DRAWTEXT(265, 0, 355, 35, UI_TRANSLATE("Pick 1"), CENTRED_ON_ONE_LINE);
}

// The card's clearing covers x = 2..255; a wide problem drew further right,
// over the gap and the frame of the answer column. That part is cleared too,
// and the frames it crossed are drawn again, so that the next problem never
// stands beside a piece of the last. "Pick 1" and the label come again with
// the next problem.
void P_CLEAROVERHANG()
{
    if (W_DRAWNRIGHT <= CARD_RIGHT)
        return;
    platform::Handle context = UI_WINDOWDC(1);
    W_HPEN = platform::CreatePen(platform::pen_style::INSIDE_FRAME, 130, platform::rgb(192, 192, 192));
    W_HOLDPEN = platform::SelectObject(context, W_HPEN);
    UI_BOX(CARD_RIGHT + 1, 2, W_DRAWNRIGHT, 150);
    platform::SelectObject(context, W_HOLDPEN);
    platform::DeleteObject(W_HPEN);
    W_DRAWNRIGHT = 0;
    P_DRAW3DBOX(1, 265, 35, 355, 215);
    P_DRAW3DBOX(1, 1, 1, W_XINNER1, W_YINNER1);
}
