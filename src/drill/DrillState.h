#pragma once

#include "shared/Tallies.h"

#include <array>
#include <cstdint>
#include <string>

// The problem on the card, written by P_SELECTPROBLEM and read by the card
// drawing and the answer checking.
extern int16_t W_OPERATION;  // 1 addition, 2 subtraction, 4 multiplication, 8 division
extern std::string X_OPSYM;  // "+", "-", "x" or the division sign (UTF-8; the report writes it as 0xF7)
extern int16_t W_FIRSTNUM;   // the dividend of a division
extern int16_t W_SECONDNUM;  // the divisor of a division
extern int16_t W_ANSWER;     // the quotient of a division
extern int16_t W_VERTICAL;   // 1: operands one above the other; 0: one line

// The five choices of the problem on the card; choice k stands on answer button ID_FIRSTANSWER + k.
extern std::array<int16_t, 5> W_GUESS;
// The number of the problem on the card, 1 for the first.
extern int16_t W_PROBLEM;
