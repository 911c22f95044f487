#pragma once

#include <cstdint>

// Draws the two numbers of a problem of the kind from the set chosen for
// that kind: the tables for a multiplication (the table the first or the
// second factor, as a draw says) and for a division (a table the divisor,
// the other factor the quotient); the sums and differences within 10 or 20
// for an addition and a subtraction. False, with nothing drawn, when no set
// is chosen for the kind: it keeps its Minimum-Maximum range. The draws come
// from the program's one random source.
bool P_DRAWFROMSET(int16_t kind, int16_t& first, int16_t& second);
