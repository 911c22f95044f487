#pragma once

#include <cstdint>
#include <string_view>

// The number that the text of a range field holds, as a 16-bit bound.
//
// Leading blanks are skipped. Then either a decimal number (a sign, digits,
// a decimal point with digits, an exponent of E or D with its own sign and
// digits), or digits in another base after a prefix: "$" or "&" or "&H"
// base 16, "%" or "&X" base 2, "&O" or "&Q" base 8, letters in either case.
// Reading stops at the first character that does not fit; text without a
// number reads as 0. The value is cut toward zero, and a value beyond
// -32768..32767, however large, is limited to that interval.
int16_t P_READNUMBER(std::string_view text);
