#pragma once

#include "platform/Api.h"

#include <cstdint>

extern platform::Handle W_MNUMAIN; // the menu bar of window 1
extern int16_t W_XINNER1;          // inner size of window 1, measured once under its menu bar
extern int16_t W_YINNER1;
extern platform::Handle W_BKCOLOR; // the stock light-grey brush, the controls' background
extern platform::Handle W_FNT1;    // the problem font, bold, 45 pixels
extern platform::Handle W_FNT2;    // the label font, bold, 22 pixels

// The outer size of window 1.
inline constexpr int MAIN_WINDOW_WIDTH = 367;
inline constexpr int MAIN_WINDOW_HEIGHT = 270;

// Window 1 "Numbrio", centred on the screen, with its five answer buttons,
// its menu bar, its colours and its two fonts. It stays current afterwards.
void P_OPENMAINWINDOW();

// Draws window 1 again after its background was erased: the frames and the card.
void P_DRAWMAINWINDOW();
