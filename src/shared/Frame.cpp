/*
 * Draws an etched frame as two outlines one pixel apart, passing the pens through two shared
 * globals.
 */
#include "platform/Api.h"
#include "services/Drawing.h"
#include "services/WindowServices.h"
#include "shared/Frame.h"

platform::Handle W_HPEN = 0;
platform::Handle W_HOLDPEN = 0;

void P_DRAW3DBOX(int16_t window, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    platform::Handle context = UI_WINDOWDC(window);
    // A stock pen, so it is not deleted below.
    W_HPEN = platform::GetStockObject(platform::stock::WHITE_PEN);
    W_HOLDPEN = platform::SelectObject(context, W_HPEN);
    UI_BOX(left, top, right, bottom);
    platform::SelectObject(context, W_HOLDPEN);

    W_HPEN = platform::CreatePen(platform::pen_style::SOLID, 1, platform::rgb(128, 128, 128));
    W_HOLDPEN = platform::SelectObject(context, W_HPEN);
    UI_BOX(left - 1, top - 1, right - 1, bottom - 1);
    // The created pen must leave the context before it can be deleted.
    platform::SelectObject(context, W_HOLDPEN);
    platform::DeleteObject(W_HPEN);
}
