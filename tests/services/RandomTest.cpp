/*
 * Checks the seeded random draws by repeating the generator's arithmetic beside them, and a few
 * base-two logarithms. The generator keeps its state between calls, so the cases that use it seed
 * it first.
 */
#include "services/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>

// The generator advances X = (25214903917 X + 11) mod 2^48; a seed s puts
// its low half in bits 47..32 and its high half in bits 31..16.
TEST(Random, SeedPlacesTheHalvesOfTheSeed)
{
    UI_RANDOMIZE(0x12345678);
    EXPECT_EQ(UI_RANDOMSTATE, 0x567812340000ull);
    UI_RANDOMIZE(-1);
    EXPECT_EQ(UI_RANDOMSTATE, 0xFFFFFFFF0000ull);
}

TEST(Random, FirstDrawsAfterAKnownSeedFollowTheGenerator)
{
    UI_RANDOMIZE(1);
    // Worked by hand: X0 = 1 << 32.
    uint64_t x = 1ull << 32;
    for (int draw = 0; draw < 5; ++draw) {
        // The product wraps at 2^64, which leaves its low 48 bits right, and a 48-bit state fits a
        // double exactly.
        x = (25214903917ull * x + 11) & ((1ull << 48) - 1);
        EXPECT_DOUBLE_EQ(UI_RND(), static_cast<double>(x) / 281474976710656.0) << "draw " << draw;
    }
    UI_RANDOMIZE(1);
    EXPECT_EQ(UI_RANDOMSTATE, 1ull << 32);
    // (25214903917 * 2^32 + 11) mod 2^48 = 0x1DEECE66D * 2^32 mod 2^48 + 11.
    UI_RND();
    EXPECT_EQ(UI_RANDOMSTATE, 0xE66D0000000Bull);
}

TEST(Random, IntegerDrawsStayInTheirRangeAndRepeatForTheSameSeed)
{
    UI_RANDOMIZE(77);
    std::vector<int32_t> first;
    for (int i = 0; i < 1000; ++i) {
        int32_t value = UI_RANDOM(100);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 99);
        first.push_back(value);
        ASSERT_EQ(UI_RANDOM(1), 0);
    }
    // Both passes make the same calls in the same order, UI_RANDOM(1) included, so their states
    // stay in step.
    UI_RANDOMIZE(77);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(UI_RANDOM(100), first[i]);
        UI_RANDOM(1);
    }
}

TEST(Random, BaseTwoLogarithmOfTheKinds)
{
    EXPECT_EQ(static_cast<int>(UI_LOG2(1)), 0);
    EXPECT_EQ(static_cast<int>(UI_LOG2(2)), 1);
    EXPECT_EQ(static_cast<int>(UI_LOG2(4)), 2);
    // The cast truncates, so 2.999 would fail as 2.
    EXPECT_EQ(static_cast<int>(UI_LOG2(8)), 3);
}
