#pragma once

#include "platform/Api.h"

#include <cstdint>

extern platform::Handle W_BKCOLOR; // the stock light-grey brush, the controls' background

// The outer size of window 1.
inline constexpr int MAIN_WINDOW_WIDTH = 367;
inline constexpr int MAIN_WINDOW_HEIGHT = 270;

// Window 1 "Numbrio", centred on the screen, with its five answer buttons,
// its menu bar, its colours and its two fonts. It stays current afterwards.
void P_OPENMAINWINDOW();

// Draws window 1 again after its background was erased: the frames and the card.
void P_DRAWMAINWINDOW();
