#pragma once

#include "platform/Api.h"

#include <cstdint>

// What the shell makes at start-up and the other rooms draw with or
// release at the end.
extern int16_t W_W;                // the screen's size, taken before any window opens
extern int16_t W_H;
extern platform::Handle W_HICON;   // the stock question mark, drawn where the card's answer goes
extern platform::Handle W_FNT1;    // the problem font, bold, 45 pixels
extern platform::Handle W_FNT2;    // the label font, bold, 22 pixels
extern platform::Handle W_MNUMAIN; // the menu bar of window 1
extern int16_t W_XINNER1;          // inner size of window 1, measured once under its menu bar
extern int16_t W_YINNER1;
