/*
 * Brings the services to their starting state; seed 0 makes the random sequence follow the tick
 * count.
 */
#include "services/Services.h"

void UI_STARTSERVICES()
{
    UI_STARTWINDOWS(&UI_WINDOWPROC);
    UI_EVENT.fill(0);
    UI_CLEARCALLBACKS();
    UI_SETKEYBUTTONS(0, 0, 0);
    UI_RANDOMIZE(0);
}
