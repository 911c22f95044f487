/*
 * Start values of the drill's shared state: empty tallies, first problem numbered 1.
 */
#include "drill/DrillState.h"

std::array<int16_t, 5> W_GUESS {};
std::array<std::array<int16_t, 2>, 4> W_TALLY {};
std::vector<std::string> X_MISS;
int16_t W_MISSED = 0;
int16_t W_PROBLEM = 1;
