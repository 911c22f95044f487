#pragma once

#include "platform/Api.h"

#include <cstdint>

// The pens of one drawing, selected and put back within it: the frames'
// and the card's.
extern platform::Handle W_HPEN;
extern platform::Handle W_HOLDPEN;

// An etched groove: a dark grey outline one pixel up and left of the given
// corners (both inclusive), with a white outline on the corners themselves.
// The window must be the current window. Both windows draw their frames
// with it.
void P_DRAW3DBOX(int16_t window, int16_t left, int16_t top, int16_t right, int16_t bottom);
