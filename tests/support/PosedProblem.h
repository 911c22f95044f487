#pragma once

#include "drill/DrillState.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

// A problem of the test's own on the card, in place of the drawn one: the
// operands, the sign shown, the kind, the answer and the five choices.
inline void pose_problem(int16_t first, std::string sign, int16_t second, int16_t operation, int16_t answer,
    std::array<int16_t, 5> choices)
{
    W_FIRSTNUM = first;
    W_SECONDNUM = second;
    W_ANSWER = answer;
    W_OPERATION = operation;
    X_OPSYM = std::move(sign);
    W_GUESS = choices;
}
