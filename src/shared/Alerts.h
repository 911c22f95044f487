#pragma once

#include <cstdint>
#include <string>

// The result of every alert the program shows, which nothing reads.
extern int16_t W_DUMMY;
// The text of the alert being composed, in pieces; the card's drawing
// builds its one-line problem and its label in it too.
extern std::string X_MSG;
