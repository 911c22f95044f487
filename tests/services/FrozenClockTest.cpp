#include "platform/Api.h"
#include "services/Numbers.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Run by ctest with the clock frozen at 10:00:00 local time; skipped otherwise.
TEST(FrozenClock, SeedComesFromTheTicksSinceMidnight)
{
    if (!std::getenv("NUMBRIO_FROZEN_AT_TEN"))
        GTEST_SKIP() << "needs the clock frozen at 10:00:00";
    // floor(36000 s x 1193182 / 65536) = 655434 = 0x000A004A.
    EXPECT_EQ(platform::tick_count(), 655434u);
    UI_RANDOMIZE(0);
    EXPECT_EQ(UI_RANDOMSTATE, 0x004A000A0000ull);
    double first = static_cast<double>((25214903917ull * 0x004A000A0000ull + 11) & ((1ull << 48) - 1))
        / 281474976710656.0;
    EXPECT_DOUBLE_EQ(UI_RND(), first);
    std::tm now = platform::local_time();
    EXPECT_EQ(now.tm_hour, 10);
    EXPECT_EQ(now.tm_min, 0);
}
