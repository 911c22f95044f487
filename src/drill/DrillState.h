#pragma once

#include "shared/Tallies.h"

#include <array>
#include <cstdint>

// The five choices of the problem on the card; choice k stands on answer button 102 + k.
extern std::array<int16_t, 5> W_GUESS;
// The number of the problem on the card, 1 for the first.
extern int16_t W_PROBLEM;
