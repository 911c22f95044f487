#pragma once

#include <cstdint>

// One 48-bit generator for the whole program.
extern uint64_t UI_RANDOMSTATE;

void UI_RANDOMIZE(int32_t seed);
double UI_RND();
int32_t UI_RANDOM(int32_t n);
double UI_LOG2(double x);
