#include "config/NumberReader.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <string>

namespace {

// Any magnitude past this lies beyond 16 bits, so counting can stop there.
constexpr int64_t BEYOND = 100000;
constexpr int64_t MOST_DIGITS = 5; // of a whole number below BEYOND
constexpr int64_t EXPONENT_CAP = 1000000000;

int16_t limited(int64_t value)
{
    return static_cast<int16_t>(std::clamp<int64_t>(value, std::numeric_limits<int16_t>::min(),
        std::numeric_limits<int16_t>::max()));
}

bool is_digit(std::string_view text, size_t at)
{
    return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]));
}

int digit_value(char character)
{
    auto c = static_cast<unsigned char>(character);
    if (std::isdigit(c))
        return c - '0';
    if (std::isalpha(c))
        return std::toupper(c) - 'A' + 10;
    return -1;
}

int16_t read_in_base(std::string_view text, size_t at, int base)
{
    int64_t value = 0;
    for (; at < text.size(); ++at) {
        int digit = digit_value(text[at]);
        if (digit < 0 || digit >= base)
            break;
        value = std::min(value * base + digit, BEYOND);
    }
    return limited(value);
}

// The exponent after E or D, if a digit follows the letter and its sign;
// without one the letter is not part of the number and the exponent is 0.
int64_t read_exponent(std::string_view text, size_t at)
{
    if (at >= text.size() || std::string_view("EeDd").find(text[at]) == std::string_view::npos)
        return 0;
    ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    int64_t exponent = 0;
    for (; is_digit(text, at); ++at)
        exponent = std::min(exponent * 10 + (text[at] - '0'), EXPONENT_CAP);
    return negative ? -exponent : exponent;
}

// The digits are kept as text and the decimal point as a place among them,
// so that cutting toward zero is exact however many digits there are.
int16_t read_decimal(std::string_view text, size_t at)
{
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    std::string digits;
    int64_t point = 0;
    for (; is_digit(text, at); ++at, ++point)
        digits += text[at];
    if (at < text.size() && text[at] == '.')
        for (++at; is_digit(text, at); ++at)
            digits += text[at];
    if (digits.empty())
        return 0;
    point += read_exponent(text, at);

    size_t leading_zeros = std::min(digits.find_first_not_of('0'), digits.size());
    digits.erase(0, leading_zeros);
    point -= static_cast<int64_t>(leading_zeros);
    if (digits.empty() || point <= 0)
        return 0;
    int64_t magnitude = BEYOND;
    if (point <= MOST_DIGITS) {
        magnitude = 0;
        for (int64_t place = 0; place < point; ++place) {
            auto index = static_cast<size_t>(place);
            magnitude = magnitude * 10 + (index < digits.size() ? digits[index] - '0' : 0);
        }
    }
    return limited(negative ? -magnitude : magnitude);
}

} // namespace

int16_t P_READNUMBER(std::string_view text)
{
    size_t at = text.find_first_not_of(" \t");
    if (at == std::string_view::npos)
        return 0;
    switch (text[at]) {
    case '$':
        return read_in_base(text, at + 1, 16);
    case '%':
        return read_in_base(text, at + 1, 2);
    case '&':
        if (at + 1 < text.size()) {
            switch (std::toupper(static_cast<unsigned char>(text[at + 1]))) {
            case 'H':
                return read_in_base(text, at + 2, 16);
            case 'X':
                return read_in_base(text, at + 2, 2);
            case 'O':
            case 'Q':
                return read_in_base(text, at + 2, 8);
            default:
                break;
            }
        }
        return read_in_base(text, at + 1, 16);
    default:
        return read_decimal(text, at);
    }
}
