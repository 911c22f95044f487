#pragma once

#include <cstdint>

extern int16_t W_NEWCOLOR; // the draw 0..6 that picked the problem's colour
extern int16_t W_CHOICE;   // the answer button pressed last, 0..4

// Judges the answer on button id (102..106), counts it, and brings the next problem.
void P_CHECKANSWER(uint16_t id);
