#pragma once

#include "platform/Api.h"

#include <cstdint>
#include <string>

// Colour of the problem's text, 0x00BBGGRR; black until the first answer
// picks another.
extern int32_t L_NEWRGB;

// Scratch of the drawings on the card, shared with the answer checking.
extern std::string X_STRNG;
extern std::string X_Q;
extern int16_t W_MIDPOINT;   // width of the divisor and a blank
extern int16_t W_ENDPOINT;   // width of a blank and the dividend
extern int16_t W_TEXTLENGTH; // width of the one-line problem
extern int16_t W_DRAWNRIGHT; // the rightmost column the problem on the card drew in

// The operator sign of the current problem as the child's language writes
// it on the card and in the alerts ("6 · 8", "42 : 7"); X_OPSYM keeps the
// sign the report writes.
std::string P_SHOWNSIGN();

// Draws the current problem on the card of the main window, its number in
// the label box and "Pick 1" over the answer buttons. It clears nothing.
void P_DRAWEQUATION();

// Clears what the last problem drew right of the card area, which the
// clearing of the card does not reach, and draws again the frames there.
void P_CLEAROVERHANG();
