#pragma once

#include <cstdint>
#include <string>

// The problem on the card, written by P_SELECTPROBLEM and read by the card
// drawing and the answer checking. W_GUESS (DrillState.h) holds its choices.
extern int16_t W_OPERATION;  // 1 addition, 2 subtraction, 4 multiplication, 8 division
extern std::string X_OPSYM;  // "+", "-", "x" or the division sign (UTF-8; the report writes it as 0xF7)
extern int16_t W_FIRSTNUM;   // the dividend of a division
extern int16_t W_SECONDNUM;  // the divisor of a division
extern int16_t W_ANSWER;     // the quotient of a division
extern int16_t W_VERTICAL;   // 1: operands one above the other; 0: one line
extern double D_SCALE;       // below it a candidate's sign draw gives a smaller choice

// Working variables of the generator, with no meaning between calls.
extern int16_t W_J;
extern int16_t W_K;
extern int16_t W_REPEAT;

// Chooses the next problem from the enabled kinds and ranges, its five
// choices with the right answer among them, labels the answer buttons and
// draws the card.
void P_SELECTPROBLEM();
