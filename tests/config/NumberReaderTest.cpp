/*
 * Drives P_READNUMBER with tables of text and expected result, covering plain decimals, signs,
 * exponents, prefixed bases, empty input and values beyond 16 bits. Each test hands its table to
 * one helper, which makes a call and a check for each row. No state passes between the tests, so
 * their order does not matter.
 */
#include "config/NumberReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    const char* text;
    int16_t expected;
};

// EXPECT_EQ lets the loop go on after a mismatch, so one run shows all failing rows. The quotes in
// the message make blanks and an empty text visible.
void expect_reads(std::initializer_list<Case> cases)
{
    for (const Case& test : cases)
        EXPECT_EQ(P_READNUMBER(test.text), test.expected) << '"' << test.text << '"';
}

} // namespace

// Toward zero is not the same as down: -7.9 gives -7, not -8.
TEST(NumberReaderTest, DecimalNumbersAreCutTowardZero)
{
    expect_reads({
        { "12", 12 },
        { "12abc", 12 },
        { "3.7", 3 },
        { "-7.9", -7 },
        { "-0.5", 0 },
        { ".9", 0 },
        { "5.", 5 },
        { "1.2.3", 1 },
        { "007", 7 },
        { "0.99999999999999999999", 0 }, // no rounding on the way
        { "32767", 32767 },
        { "-32768", -32768 },
    });
}

TEST(NumberReaderTest, BlanksAndSignsBeforeTheDigits)
{
    expect_reads({
        { " +4", 4 },
        { "\t -4", -4 },
        { "+ 4", 0 }, // no blank between a sign and its digits
        { "4 5", 4 },
        { "--4", 0 },
        { "-", 0 },
    });
}

TEST(NumberReaderTest, ExponentsWithEOrD)
{
    // The cut comes after the exponent: 0.0123E3 is 12.3 and gives 12, where cutting first would
    // give 0.
    expect_reads({
        { "1E3", 1000 },
        { "1e3", 1000 },
        { "2D2", 200 },
        { "2.5E1", 25 },
        { "15E-1", 1 },
        { "1E+2", 100 },
        { "-1.5d1", -15 },
        { "7E", 7 },   // a letter without digits is no exponent
        { "7E-", 7 },
        { "7Ex", 7 },
        { "0.0123E3", 12 },
        { "0E99999", 0 },
    });
}

TEST(NumberReaderTest, OtherBasesAfterTheirPrefixes)
{
    // A digit too large for the base ends the number: %102 reads as binary 10, which is 2. &B1 is
    // 11 * 16 + 1 = 177.
    expect_reads({
        { "$FF", 255 },
        { "$ff", 255 },
        { "%101", 5 },
        { "%102", 2 },
        { "&H1F", 31 },
        { "&h1f", 31 },
        { "&1F", 31 },
        { "&B1", 177 }, // B is a digit of base 16, not a prefix
        { "&O17", 15 },
        { "&q17", 15 },
        { "&O8", 0 },
        { "&X11", 3 },
        { "&x12", 1 },
        { " $10", 16 },
        { "$", 0 },
        { "&", 0 },
        { "&H", 0 },
        { "-$FF", 0 }, // a sign belongs to decimal numbers alone
    });
}

TEST(NumberReaderTest, TextWithoutANumberReadsAsZero)
{
    expect_reads({
        { "", 0 },
        { "   ", 0 },
        { "abc", 0 },
        { ".", 0 },
        { "E5", 0 },
        { "-.E2", 0 },
    });
}

// However far beyond 16 bits, and even past what a double can hold.
TEST(NumberReaderTest, NumbersBeyondSixteenBitsAreLimited)
{
    // $FFFF is 65535 and must stop at 32767, not wrap to -1.
    expect_reads({
        { "99999", 32767 },
        { "32768", 32767 },
        { "-32769", -32768 },
        { "-99999", -32768 },
        { "1E5", 32767 },
        { "32767.9", 32767 },
        { "-32768.9", -32768 },
        { "3.2768E4", 32767 },
        { "1E400", 32767 },
        { "-1E400", -32768 },
        { "1E999999999999999999", 32767 },
        { "1E-999999999999999999", 0 },
        { "$FFFF", 32767 },
        { "&HFFFFFFFFFFFFFFFFFFFFFFFF", 32767 },
        { "%11111111111111111111111111111111111111111111111111111111111111111111", 32767 },
    });
    EXPECT_EQ(P_READNUMBER(std::string(400, '9')), 32767);
    EXPECT_EQ(P_READNUMBER("-" + std::string(400, '9') + ".5"), -32768);
    // The 1 stands at decimal place 401, so the value is exactly 1, though the fraction alone
    // would underflow a double to 0.
    EXPECT_EQ(P_READNUMBER("0." + std::string(400, '0') + "1E401"), 1);
}
