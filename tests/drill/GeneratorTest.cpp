/*
 * Draws runs of problems from fixed seeds and checks them against general rules or exact expected
 * values. A test sets the kinds and ranges, seeds the random source and then calls
 * P_SELECTPROBLEM() repeatedly. Each call leaves its problem in the W_ and X_ state and on the
 * buttons, where the checks must read it before the next call replaces it. Changing a seed, a
 * range or the number of draws changes the sequence, so the expected values and statistical bounds
 * belong to the seeds they stand beside.
 */
#include "config/Settings.h"
#include "drill/DrillState.h"
#include "drill/Generator.h"
#include "support/ProgramFixture.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <vector>

// The generator runs inside the started program, so that its buttons and
// its card are the real ones; each test reseeds the random source itself.

namespace {

// Both ends of a pair are inclusive. The tests fill this by position, so the order of the members
// matters.
struct Ranges {
    int16_t add_min, add_max, sub_min, sub_max, mul_min, mul_max, div_min, div_max;
};

const Ranges DEFAULT_RANGES { 0, 20, 0, 20, 0, 10, 0, 10 };

// Writes the settings straight into the program's state. The type is a bit mask of 1 for addition,
// 2 for subtraction, 4 for multiplication and 8 for division, so 11 enables all but
// multiplication.
void use_settings(int16_t type, const Ranges& ranges)
{
    W_TYPE = type;
    W_ADDMIN = ranges.add_min, W_ADDMAX = ranges.add_max;
    W_SUBMIN = ranges.sub_min, W_SUBMAX = ranges.sub_max;
    W_MULMIN = ranges.mul_min, W_MULMAX = ranges.mul_max;
    W_DIVMIN = ranges.div_min, W_DIVMAX = ranges.div_max;
}

// Reads the caption from the real control, so a choice that is stored but not shown is noticed.
std::string button_text(int place)
{
    return UI_GETTEXT(UI_FINDCONTROL(static_cast<uint16_t>(102 + place)));
}

std::string describe()
{
    std::ostringstream text;
    text << W_FIRSTNUM << " [" << W_OPERATION << "] " << W_SECONDNUM << " = " << W_ANSWER << ", choices";
    for (int16_t choice : W_GUESS)
        text << ' ' << choice;
    return text.str();
}

bool within(int value, int minimum, int maximum)
{
    return value >= minimum && value <= maximum;
}

// Everything a user could check on one problem: it is a sum, difference,
// product or exact quotient of operands from the ranges, and the five
// buttons show it with four distinct near misses.
::testing::AssertionResult sound_problem(const Ranges& r)
{
    auto fail = [](const char* what) { return ::testing::AssertionFailure() << what << ": " << describe(); };
    // The mask alone would accept a mixed code such as 3, hence the list of single codes. This has
    // to come before signs.at(), which throws for a code that is not in the map.
    if (!(W_TYPE & W_OPERATION) || (W_OPERATION != 1 && W_OPERATION != 2 && W_OPERATION != 4 && W_OPERATION != 8))
        return fail("a kind that is not enabled");
    const std::map<int, std::string> signs { { 1, "+" }, { 2, "-" }, { 4, "x" }, { 8, "\xC3\xB7" } };
    if (X_OPSYM != signs.at(W_OPERATION))
        return fail("wrong operator sign");
    int first = W_FIRSTNUM, second = W_SECONDNUM, answer = W_ANSWER;
    switch (W_OPERATION) {
    case 1:
        if (!within(first, r.add_min, r.add_max) || !within(second, r.add_min, r.add_max) || answer != first + second)
            return fail("not a sum of the addition range");
        break;
    case 2:
        // The second operand is bounded by the first, not by the range's maximum: with 0 to 20 and
        // a first operand of 14, it may be 0 to 14.
        if (!within(first, r.sub_min, r.sub_max) || !within(second, r.sub_min, first) || answer != first - second)
            return fail("not a difference of the subtraction range");
        if (answer < 0)
            return fail("a negative difference");
        break;
    case 4:
        if (!within(first, r.mul_min, r.mul_max) || !within(second, r.mul_min, r.mul_max) || answer != first * second)
            return fail("not a product of the multiplication range");
        break;
    default:
        // The divisor's bounds are raised to at least 1, so -5 to 5 allows 1 to 5. The quotient
        // keeps the range as given, and the dividend is their product, so it may lie outside the
        // range: 72 / 9 = 8 is valid for 0 to 10.
        if (second < 1 || !within(second, std::max<int>(1, r.div_min), std::max<int>(1, r.div_max)))
            return fail("a divisor below 1 or out of range");
        if (!within(answer, r.div_min, r.div_max) || first != second * answer)
            return fail("not an exact division");
        break;
    }
    if (std::count(W_GUESS.begin(), W_GUESS.end(), W_ANSWER) != 1)
        return fail("the answer does not stand exactly once");
    // A set drops repeats, so fewer than five entries means that two buttons carry the same
    // number.
    if (std::set<int16_t>(W_GUESS.begin(), W_GUESS.end()).size() != 5)
        return fail("choices repeat");
    for (int place = 0; place < 5; ++place) {
        int choice = W_GUESS[place];
        // The limit is inclusive on both sides: an answer of 6 allows choices from -3 to 15.
        if (choice < answer - 9 || choice > answer + 9)
            return fail("a choice further than 9 from the answer");
        if (answer >= 10 && choice < 0)
            return fail("a negative choice for an answer of 10 or more");
        if (button_text(place) != "S" + std::to_string(choice))
            return fail("a button does not show its choice");
    }
    if (W_VERTICAL != 0 && W_VERTICAL != 1)
        return fail("no layout");
    return ::testing::AssertionSuccess();
}

class GeneratorTest : public ProgramTest {
protected:
    // Runs count problems from a fresh seed inside the program, handing each to check.
    void problems(int16_t type, const Ranges& ranges, int32_t seed, int count, const std::function<void()>& check)
    {
        while_running([&] {
            use_settings(type, ranges);
            UI_RANDOMIZE(seed);
            // An ASSERT inside check returns only from check, so the loop has to look for the
            // fatal failure itself to stop there.
            for (int n = 0; n < count && !::testing::Test::HasFatalFailure(); ++n) {
                P_SELECTPROBLEM();
                check();
            }
        });
    }
};

} // namespace

TEST_F(GeneratorTest, EveryKindAndMixOfKindsGivesSoundProblems)
{
    // The second row has negative bounds. The third goes close to the int16_t limit of 32767:
    // 16379 + 16379 = 32758 leaves room for a near miss of exactly 9 more, and 181 * 181 = 32761
    // is the largest dividend.
    const Ranges ranges[] = {
        DEFAULT_RANGES,
        { -20, 20, -10, 10, -12, 12, -5, 5 },
        { 100, 16379, 0, 3000, -180, 180, 1, 181 },
    };
    while_running([&] {
        int32_t seed = 1;
        for (const Ranges& range : ranges)
            for (int16_t type = 1; type <= 15; ++type) {
                use_settings(type, range);
                UI_RANDOMIZE(seed++);
                std::set<int16_t> kinds;
                for (int n = 0; n < 150; ++n) {
                    P_SELECTPROBLEM();
                    ASSERT_TRUE(sound_problem(range)) << "type " << type << ", problem " << n;
                    kinds.insert(W_OPERATION);
                }
                // Mask 11 gives the set 1, 2 and 8. Comparing whole sets shows up an enabled kind
                // that did not come in 150 problems, which sound_problem() cannot see from one
                // problem.
                std::set<int16_t> enabled;
                for (int code : { 1, 2, 4, 8 })
                    if (type & code)
                        enabled.insert(static_cast<int16_t>(code));
                EXPECT_EQ(kinds, enabled) << "type " << type << ": every enabled kind comes, no other";
            }
    });
}

// Worked out from the description of the generator by a separate script:
// seed 20261222, all four kinds, the default ranges, one problem after the
// other with no draw between them.
TEST_F(GeneratorTest, KnownSeedGivesTheProblemsWorkedOutByHand)
{
    struct Expected {
        int16_t operation, first, second, answer;
        std::array<int16_t, 5> choices;
        int16_t vertical;
    };
    // The first row reads 14 - 8 = 6, with 6 at place 2 and the near misses at offsets -6, +4, +7
    // and +2. The rows must stay in this order, since each continues from the draws of the one
    // before.
    const Expected expected[] = {
        { 2, 14, 8, 6, { 0, 10, 6, 13, 8 }, 0 },
        { 8, 72, 9, 8, { 9, 12, 15, 17, 8 }, 0 },
        { 8, 5, 1, 5, { 8, 5, 14, 7, 9 }, 0 },
        { 1, 20, 1, 21, { 26, 30, 14, 16, 21 }, 0 },
        { 2, 19, 17, 2, { 2, 11, 7, 10, 4 }, 0 },
        { 1, 2, 14, 16, { 10, 16, 21, 19, 7 }, 0 },
        { 2, 6, 2, 4, { 5, 13, 10, -2, 4 }, 0 },
        { 8, 0, 7, 0, { 3, 0, 7, 4, 5 }, 1 },
    };
    while_running([&] {
        use_settings(15, DEFAULT_RANGES);
        UI_RANDOMIZE(20261222);
        int n = 0;
        for (const Expected& problem : expected) {
            P_SELECTPROBLEM();
            SCOPED_TRACE("problem " + std::to_string(++n));
            EXPECT_EQ(W_OPERATION, problem.operation);
            EXPECT_EQ(W_FIRSTNUM, problem.first);
            EXPECT_EQ(W_SECONDNUM, problem.second);
            EXPECT_EQ(W_ANSWER, problem.answer);
            EXPECT_EQ(W_GUESS, problem.choices);
            EXPECT_EQ(W_VERTICAL, problem.vertical);
            for (int place = 0; place < 5; ++place)
                EXPECT_EQ(button_text(place), 'S' + std::to_string(problem.choices[place]));
        }
        // A surplus or missing draw after the last visible value would pass the checks above, but
        // not this one.
        EXPECT_EQ(UI_RANDOMSTATE, 0x922D6ED0A9A7ull) << "as many draws, in the same order";
    });
}

// Two and three kinds pick by real draws against 0.5 and 0.3333, the second
// draw only when the first does not pick the lowest kind.
TEST_F(GeneratorTest, KnownSeedPicksTheKindsWorkedOutByHand)
{
    struct Expected {
        int16_t type;
        std::vector<int16_t> kinds;
        uint64_t state_after;
    };
    // The length of kinds also sets how many problems are drawn, so adding or removing an entry
    // changes state_after as well.
    const Expected expected[] = {
        { 6, { 4, 2, 4, 2, 4, 4, 4, 4, 4, 2, 2, 4, 2, 4, 2, 2 }, 0x383DC42FEDDBull },
        { 11, { 1, 8, 1, 2, 1, 2, 2, 8, 2, 8, 1, 2, 1, 8, 2, 1 }, 0xF3BD66288431ull },
    };
    while_running([&] {
        for (const Expected& run : expected) {
            use_settings(run.type, DEFAULT_RANGES);
            // Seeded again for each row, so that one row's draws do not shift the next.
            UI_RANDOMIZE(4242);
            std::vector<int16_t> kinds;
            for (size_t n = 0; n < run.kinds.size(); ++n) {
                P_SELECTPROBLEM();
                kinds.push_back(W_OPERATION);
            }
            EXPECT_EQ(kinds, run.kinds) << "type " << run.type;
            EXPECT_EQ(UI_RANDOMSTATE, run.state_after) << "type " << run.type;
        }
    });
}

// With a fixed seed the counts are always the same, so the bound is not a
// matter of luck: 18.47 is the chi-square value that a fair spread over five
// places exceeds only once in a thousand seeds.
TEST_F(GeneratorTest, AnswerIsSpreadEvenlyOverTheFivePlaces)
{
    constexpr int PROBLEMS = 5000;
    std::array<int, 5> at_place {};
    problems(15, DEFAULT_RANGES, 977, PROBLEMS, [&] {
        auto place = std::find(W_GUESS.begin(), W_GUESS.end(), W_ANSWER) - W_GUESS.begin();
        // When the answer is missing, std::find gives the end, which is place 5. Stopping here
        // keeps the index below inside the array.
        ASSERT_LT(place, 5);
        ++at_place[place];
    });
    double expected = PROBLEMS / 5.0;
    double chi_square = 0;
    // Adds up the squared distances from the expected 1000 per place, divided by 1000. Counts of
    // 1050, 950 and three times 1000 would give 2.5 + 2.5 = 5.
    for (int count : at_place)
        chi_square += (count - expected) * (count - expected) / expected;
    EXPECT_LT(chi_square, 18.47) << at_place[0] << " " << at_place[1] << " " << at_place[2] << " " << at_place[3]
                                 << " " << at_place[4];
}

TEST_F(GeneratorTest, RangesOfOneValueGiveTheSameProblemWithOtherChoices)
{
    std::set<std::array<int16_t, 5>> choices;
    std::set<int16_t> layouts;
    // Addition can only give 7 + 7 = 14 here, so the near misses, their order and the layout are
    // all that can still vary.
    problems(1, { 7, 7, 7, 7, 7, 7, 7, 7 }, 31, 60, [&] {
        ASSERT_EQ(W_FIRSTNUM, 7);
        ASSERT_EQ(W_SECONDNUM, 7);
        ASSERT_EQ(W_ANSWER, 14);
        ASSERT_TRUE(sound_problem({ 7, 7, 7, 7, 7, 7, 7, 7 }));
        choices.insert(W_GUESS);
        layouts.insert(W_VERTICAL);
    });
    EXPECT_GT(choices.size(), 30u);
    EXPECT_EQ(layouts, (std::set<int16_t> { 0, 1 }));
}

// With the lowest divisor 0, the draws 0 and 1 both give the divisor 1, and
// a quotient of 0 gives 0 / d with its choices mostly above 0.
TEST_F(GeneratorTest, DivisionFromZeroMakesOneTheCommonestDivisorAndAllowsZero)
{
    std::map<int16_t, int> divisors;
    int zero_quotients = 0, below = 0, above = 0;
    problems(8, DEFAULT_RANGES, 5150, 2200, [&] {
        ASSERT_TRUE(sound_problem(DEFAULT_RANGES));
        ++divisors[W_SECONDNUM];
        if (W_ANSWER != 0)
            return;
        ++zero_quotients;
        EXPECT_EQ(W_FIRSTNUM, 0);
        below += static_cast<int>(std::count_if(W_GUESS.begin(), W_GUESS.end(), [](int16_t c) { return c < 0; }));
        above += static_cast<int>(std::count_if(W_GUESS.begin(), W_GUESS.end(), [](int16_t c) { return c > 0; }));
    });
    EXPECT_EQ(divisors.count(0), 0u);
    // If 1 never came, operator[] adds it with a count of 0, and the comparison with the other
    // divisors then fails.
    int ones = divisors[1];
    for (const auto& [divisor, count] : divisors) {
        if (divisor != 1) {
            // Even draws from 0 to 10 would give each number about 2200 / 11 = 200 times, so 1
            // should come about 400 times and each other divisor about 200.
            EXPECT_GT(ones, count) << "divisor " << divisor;
        }
    }
    EXPECT_GT(zero_quotients, 100);
    EXPECT_GT(below, 0) << "a negative choice is possible";
    // A rate of 0.85 against 0.15 * 0.5 = 0.075 is about 11 to 1, so a factor of 5 leaves ample
    // room.
    EXPECT_GT(above, 5 * below) << "positive offsets come at 0.85, negative ones survive half the time";
}

TEST_F(GeneratorTest, AnswerOfZeroHasFourDistinctNonZeroChoicesNearIt)
{
    int below = 0, above = 0;
    // The subtraction range holds only 5, so the problem is 5 - 5 = 0 throughout.
    problems(2, { 0, 20, 5, 5, 0, 10, 0, 10 }, 64, 400, [&] {
        ASSERT_EQ(W_ANSWER, 0);
        ASSERT_TRUE(sound_problem({ 0, 20, 5, 5, 0, 10, 0, 10 }));
        below += static_cast<int>(std::count_if(W_GUESS.begin(), W_GUESS.end(), [](int16_t c) { return c < 0; }));
        above += static_cast<int>(std::count_if(W_GUESS.begin(), W_GUESS.end(), [](int16_t c) { return c > 0; }));
    });
    // A choice of 0 other than the answer would be counted on neither side, so the full 1600 shows
    // that all four near misses differ from 0.
    EXPECT_EQ(below + above, 4 * 400);
    EXPECT_GT(below, 0);
    EXPECT_GT(above, 5 * below);
}

TEST_F(GeneratorTest, DivisionWithNoPositiveBoundDividesByOne)
{
    // Both division bounds are raised to 1 for the divisor, while the quotient still runs from -6
    // to 0. The dividend therefore equals the quotient, as in -4 / 1 = -4.
    const Ranges ranges { 0, 20, 0, 20, 0, 10, -6, 0 };
    problems(8, ranges, 808, 300, [&] {
        ASSERT_TRUE(sound_problem(ranges));
        ASSERT_EQ(W_SECONDNUM, 1);
        ASSERT_LE(W_ANSWER, 0);
        ASSERT_EQ(W_FIRSTNUM, W_ANSWER);
    });
}

TEST_F(GeneratorTest, SubtractionFromZeroCoversAllDifferences)
{
    std::set<int16_t> answers;
    // The difference 20 comes only from 20 - 0. If both operands are drawn evenly, that is 1 in 21
    // * 21 = 441, or about three times in 1500 problems, so a much smaller count could miss it.
    problems(2, DEFAULT_RANGES, 2024, 1500, [&] {
        ASSERT_TRUE(sound_problem(DEFAULT_RANGES));
        answers.insert(W_ANSWER);
    });
    EXPECT_EQ(answers.size(), 21u) << "every difference 0..20 comes";
}
