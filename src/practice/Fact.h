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

// Whether the drill can pose it: its answer, and every choice up to 9 away
// from it, fits in 16 bits, and a division is exact. A file read back may
// name another, which is stepped over.
inline bool P_CANPOSE(const Fact& fact)
{
    int32_t first = fact.first;
    int32_t second = fact.second;
    int32_t answer = 0;
    switch (fact.kind) {
    case 1:
        answer = first + second;
        break;
    case 2:
        answer = first - second;
        break;
    case 4:
        answer = first * second;
        break;
    case 8:
        if (second == 0 || first % second != 0)
            return false;
        answer = first / second;
        break;
    default:
        return false;
    }
    return answer >= INT16_MIN + 9 && answer <= INT16_MAX - 9;
}
