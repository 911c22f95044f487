#pragma once

#include <cstdint>

// One problem as the card shows it: its kind (1 addition, 2 subtraction, 4
// multiplication, 8 division) and its two numbers, the dividend and the
// divisor of a division.
struct Fact {
    int16_t kind = 0;
    int16_t first = 0;
    int16_t second = 0;

    bool operator==(const Fact& other) const
    {
        return kind == other.kind && first == other.first && second == other.second;
    }
};
