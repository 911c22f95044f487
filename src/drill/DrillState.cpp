/*
 * Defines the drill's shared state, starting at addition and problem 1.
 */
#include "drill/DrillState.h"

int16_t W_OPERATION = 1;
std::string X_OPSYM = "+";
int16_t W_FIRSTNUM = 0;
int16_t W_SECONDNUM = 0;
int16_t W_ANSWER = 0;
int16_t W_VERTICAL = 0;
std::array<int16_t, 5> W_GUESS {};
int16_t W_PROBLEM = 1;
