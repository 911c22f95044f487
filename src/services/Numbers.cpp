/*
 * Steps a 48-bit linear congruential generator kept in one global, and scales its state to
 * fractions and whole numbers.
 */
#include "platform/Api.h"
#include "services/Numbers.h"
#include "services/WindowServices.h"

#include <cmath>

uint64_t UI_RANDOMSTATE = 0;

namespace {
constexpr uint64_t STATE_MASK = (uint64_t { 1 } << 48) - 1;
constexpr uint64_t MULTIPLIER = 25214903917;
constexpr uint64_t ADDEND = 11;
}

void UI_RANDOMIZE(int32_t seed)
{
    auto bits = static_cast<uint32_t>(seed == 0 ? static_cast<int32_t>(platform::tick_count()) : seed);
    uint64_t low = bits & 0xFFFF;
    uint64_t high = bits >> 16;
    // The low half goes on top: seed 1 gives the state 1 << 32.
    UI_RANDOMSTATE = (low << 32) | (high << 16);
}

double UI_RND()
{
    UI_RANDOMSTATE = (MULTIPLIER * UI_RANDOMSTATE + ADDEND) & STATE_MASK;
    return static_cast<double>(UI_RANDOMSTATE) / static_cast<double>(uint64_t { 1 } << 48);
}

int32_t UI_RANDOM(int32_t n)
{
    // UI_RND stays below 1, so n = 5 gives 0 to 4, and 0 gives 0.
    return static_cast<int32_t>(std::trunc(n * UI_RND()));
}

// The negated test also stops a NaN, which compares false.
double UI_LOG2(double x)
{
    // No finite logarithm exists at or below zero.
    if (!(x > 0))
        UI_FATALERROR(UI_ERRARGUMENT);
    return std::log2(x);
}
