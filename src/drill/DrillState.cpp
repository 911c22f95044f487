#include "drill/DrillState.h"

std::array<int16_t, 5> W_GUESS {};
int16_t W_PROBLEM = 1;
