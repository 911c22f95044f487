#pragma once

#include "drill/DrillState.h"

#include <cstdint>

extern double D_SCALE; // below it a candidate's sign draw gives a smaller choice

// Working variables of the generator, with no meaning between calls.
extern int16_t W_J;
extern int16_t W_K;
extern int16_t W_REPEAT;

// Chooses the next problem from the enabled kinds and ranges, its five
// choices with the right answer among them, labels the answer buttons and
// draws the card.
void P_SELECTPROBLEM();
