#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// What the drill counts and the report writes at the end.
// Per kind (addition, subtraction, multiplication, division): answered, answered right.
extern std::array<std::array<int16_t, 2>, 4> W_TALLY;
// One line per missed problem from index 1 on; index 0 is never used. It
// grows as long as problems are missed, so that none is lost.
extern std::vector<std::string> X_MISS;
extern int16_t W_MISSED;
