/*
 * Defines the drill's counters, which the shell resets before the first problem.
 */
#include "shared/Tallies.h"

std::array<std::array<int16_t, 2>, 4> W_TALLY {};
std::vector<std::string> X_MISS;
int16_t W_MISSED = 0;
