/*
 * Draws many problems in the running program under chosen tables, bounds and families, and checks
 * both each problem and the set of those that came. problems() sets the choices, seeds the random
 * source and draws; the check it is handed reads the current problem from the W_ globals. A type
 * is a sum of kinds: 1 addition, 2 subtraction, 4 multiplication, 8 division, so 12 asks products
 * and quotients.
 */
#include "drill/DrillState.h"
#include "drill/Generator.h"
#include "practice/Choices.h"
#include "practice/Review.h"
#include "support/ProgramFixture.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

// The chosen sets inside the started program, so that the generator, its
// buttons and its card are the real ones; each case reseeds the random source.

namespace {

// The defaults choose nothing: no tables, no bound, no families. The cases fill the fields by
// position and all have the same type, so a change of their order would go unnoticed by the
// compiler.
struct Practice {
    int16_t tables = 0;
    // 10 lets the other factor run from 0 to 10, 12 from 1 to 12.
    int16_t times_to = 10;
    int16_t within = 0;
    int16_t families = 0;
};

// Replaces whatever the program read at its start, so it has to run inside the started program.
// Review is off, so that no missed problem comes between those drawn.
void use_practice(int16_t type, const Practice& practice)
{
    W_TYPE = type;
    W_TABLES = practice.tables, W_TIMESTO = practice.times_to, W_WITHIN = practice.within;
    W_FAMILIES = practice.families, W_REVIEW = 0;
    P_STARTREVIEW();
}

// Table n is bit n: { 7, 8 } gives 128 + 256 = 384. The table of 0 gives 1, which keeps it apart
// from 0, no tables chosen.
constexpr int16_t tables_of(std::initializer_list<int> tables)
{
    int16_t mask = 0;
    for (int table : tables)
        mask = static_cast<int16_t>(mask | (1 << table));
    return mask;
}

// The text serves as the key for counting and is compared whole, so spacing and sign have to match
// the literals in the tests.
std::string problem_text()
{
    std::ostringstream text;
    text << W_FIRSTNUM << ' ' << X_OPSYM << ' ' << W_SECONDNUM << " = " << W_ANSWER;
    return text.str();
}

bool is_one_of(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

class FactSetsTest : public ProgramTest {
protected:
    // Draws count problems, handing each to check, and gives how often each
    // problem came (by its text).
    std::map<std::string, int> problems(int16_t type, const Practice& practice, int count,
        const std::function<void()>& check)
    {
        std::map<std::string, int> seen;
        while_running([&] {
            use_practice(type, practice);
            // With a fixed seed the same problems come on each run, so a test that waits for a
            // certain problem does not pass by luck.
            UI_RANDOMIZE(20270105);
            // Stops at the first problem that fails, which would otherwise be reported thousands
            // of times.
            for (int n = 0; n < count && !::testing::Test::HasFailure(); ++n) {
                P_SELECTPROBLEM();
                SCOPED_TRACE(problem_text());
                check();
                // Exactly once: a second copy would make two buttons right.
                EXPECT_EQ(std::count(W_GUESS.begin(), W_GUESS.end(), W_ANSWER), 1) << "the answer among the choices";
                ++seen[problem_text()];
            }
        });
        return seen;
    }
};

} // namespace

TEST_F(FactSetsTest, TablesSevenAndEightGiveOnlyTheirProductsAndQuotients)
{
    std::set<int16_t> kinds;
    std::map<std::string, int> seen = problems(15, { tables_of({ 7, 8 }), 10, 0 }, 2000, [&] {
        kinds.insert(W_OPERATION);
        if (W_OPERATION == 4) {
            EXPECT_TRUE(is_one_of(W_FIRSTNUM, { 7, 8 }) || is_one_of(W_SECONDNUM, { 7, 8 })) << "a factor 7 or 8";
            EXPECT_GE(std::min(W_FIRSTNUM, W_SECONDNUM), 0);
            EXPECT_LE(std::min(W_FIRSTNUM, W_SECONDNUM), 10) << "the other factor 0..10";
        } else if (W_OPERATION == 8) {
            EXPECT_TRUE(is_one_of(W_SECONDNUM, { 7, 8 })) << "the divisor 7 or 8";
            EXPECT_EQ(W_FIRSTNUM, W_SECONDNUM * W_ANSWER);
            EXPECT_GE(W_ANSWER, 0);
            EXPECT_LE(W_ANSWER, 10);
        } else {
            EXPECT_LE(W_ANSWER, 40) << "additions and subtractions keep their ranges";
        }
    });
    EXPECT_EQ(kinds, (std::set<int16_t> { 1, 2, 4, 8 })) << "the ticked kinds still decide";
    // These are the ends of the range for both tables: other factor 0 and 10, quotient 0 and 10.
    for (const char* problem : { "7 x 0 = 0", "10 x 8 = 80", "0 \xC3\xB7 7 = 0", "80 \xC3\xB7 8 = 10" })
        EXPECT_TRUE(seen.count(problem)) << problem << " never came";
}

TEST_F(FactSetsTest, TheOtherFactorRunsFromOneToTwelveWhenChosen)
{
    std::map<std::string, int> seen = problems(12, { tables_of({ 2, 5, 10 }), 12, 0 }, 1000, [&] {
        // In a product the chosen table may stand on either side: 12 x 10 has the table 10 and the
        // other factor 120 / 10 = 12. In a division it is the divisor, and the quotient is the
        // other factor.
        int table = W_OPERATION == 4 ? (is_one_of(W_FIRSTNUM, { 2, 5, 10 }) ? W_FIRSTNUM : W_SECONDNUM) : W_SECONDNUM;
        int other = W_OPERATION == 4 ? W_FIRSTNUM * W_SECONDNUM / table : W_ANSWER;
        EXPECT_TRUE(is_one_of(table, { 2, 5, 10 }));
        EXPECT_GE(other, 1);
        EXPECT_LE(other, 12);
    });
    EXPECT_TRUE(seen.count("12 x 10 = 120") || seen.count("10 x 12 = 120"));
    EXPECT_TRUE(seen.count("24 \xC3\xB7 2 = 12"));
}

// The table of 0 divides nothing: its products are asked, and the divisions
// keep their range.
TEST_F(FactSetsTest, TheTableOfZeroLeavesTheDivisionsTheirRange)
{
    std::set<int16_t> divisors;
    problems(12, { tables_of({ 0 }), 10, 0 }, 300, [&] {
        if (W_OPERATION == 4)
            EXPECT_TRUE(W_FIRSTNUM == 0 || W_SECONDNUM == 0);
        else
            divisors.insert(W_SECONDNUM);
    });
    EXPECT_GT(divisors.size(), 5u) << "divisors from the division range, 1..10";
}

TEST_F(FactSetsTest, WithinTenEverySumAndMinuendIsAtMostTen)
{
    for (int16_t within : { int16_t(10), int16_t(20) }) {
        SCOPED_TRACE(within);
        std::map<std::string, int> seen = problems(3, { 0, 10, within }, 4000, [&] {
            ASSERT_TRUE(W_OPERATION == 1 || W_OPERATION == 2);
            // The bound holds for the largest number of the problem: the sum in 3 + 4 = 7, the
            // minuend in 7 - 4 = 3.
            int largest = W_OPERATION == 1 ? W_ANSWER : W_FIRSTNUM;
            EXPECT_LE(largest, within) << "the sum or the minuend";
            EXPECT_GE(W_FIRSTNUM, 0);
            EXPECT_GE(W_SECONDNUM, 0);
            EXPECT_GE(W_ANSWER, 0);
        });
        // Every pair with a + b <= bound, each sum and each difference.
        size_t pairs = static_cast<size_t>((within + 1) * (within + 2) / 2);
        // Within 10 there are 11 * 12 / 2 = 66 pairs, and as many differences, so 132 texts;
        // within 20 there are 231 pairs and 462 texts.
        EXPECT_EQ(seen.size(), 2 * pairs) << "every sum and difference within " << within << " comes";
    }
}

// Tables chosen but multiplication not ticked: no product; within chosen
// but neither addition nor subtraction ticked: the ranges' products.
TEST_F(FactSetsTest, AChosenSetOnlyReplacesTheRangeOfAKindThatIsAsked)
{
    problems(4, { tables_of({ 7 }), 10, 10 }, 200, [&] {
        EXPECT_EQ(W_OPERATION, 4);
        EXPECT_TRUE(W_FIRSTNUM == 7 || W_SECONDNUM == 7);
    });
    problems(1, { tables_of({ 7 }), 10, 0 }, 200, [&] {
        EXPECT_EQ(W_OPERATION, 1);
        EXPECT_LE(W_FIRSTNUM, 20) << "the addition range";
    });
}

// Each problem drawn afresh is followed by the rest of its family, among
// the kinds ticked: 7 x 8 by 8 x 7, 56 / 8 and 56 / 7; 3 + 4 by 4 + 3,
// 7 - 4 and 7 - 3; a double (6 x 6) has one product and one quotient, and
// nothing divides by 0.
TEST_F(FactSetsTest, FactFamiliesAreAskedTogether)
{
    struct Case {
        int16_t type;
        Practice practice;
    };
    // The table of 0 brings in the division by 0 that has to be left out, the sums have no such
    // gap, and the table of 6 alone with products only leaves 6 x 6 a family of one.
    for (const Case& test : { Case { 12, { tables_of({ 0, 7 }), 10, 0, 1 } }, Case { 3, { 0, 10, 10, 1 } },
             Case { 4, { tables_of({ 6 }), 12, 0, 1 } } }) {
        SCOPED_TRACE(test.type);
        // Holds the rest of the current family in the order it must come. While it is empty, the
        // next problem is a fresh one and opens a family.
        std::vector<std::string> expected;
        int families = 0;
        problems(test.type, test.practice, 400, [&] {
            std::string shown = problem_text();
            if (!expected.empty()) {
                EXPECT_EQ(shown, expected.front());
                expected.erase(expected.begin());
                return;
            }
            ++families;
            bool sums = W_OPERATION == 1 || W_OPERATION == 2;
            // Turns any member into a and b joined to c: 56 / 7 = 8 gives a = 8, b = 7, c = 56,
            // just as 8 x 7 = 56 does.
            int a = W_FIRSTNUM, b = W_SECONDNUM, c = W_ANSWER;
            if (W_OPERATION == 2 || W_OPERATION == 8)
                a = W_ANSWER, c = W_FIRSTNUM;
            const char* join = sums ? "+" : "x";
            const char* undo = sums ? "-" : "\xC3\xB7";
            // The order counts, because each later problem is compared with the front of the list.
            // After 56 / 7 come 8 x 7, 7 x 8 and 56 / 8.
            std::vector<std::pair<int, std::string>> members {
                { sums ? 1 : 4, std::to_string(a) + " " + join + " " + std::to_string(b) + " = " + std::to_string(c) },
                { sums ? 1 : 4, std::to_string(b) + " " + join + " " + std::to_string(a) + " = " + std::to_string(c) },
                { sums ? 2 : 8, std::to_string(c) + " " + undo + " " + std::to_string(b) + " = " + std::to_string(a) },
                { sums ? 2 : 8, std::to_string(c) + " " + undo + " " + std::to_string(a) + " = " + std::to_string(b) },
            };
            for (size_t index = 0; index < members.size(); ++index) {
                const auto& [kind, text] = members[index];
                // The third member divides by b and the fourth by a: for 0 x 7, 0 / 7 stays and 0
                // / 0 goes.
                bool by_zero = kind == 8 && (index == 2 ? b : a) == 0;
                // Drops the problem just shown and the twin that a double makes, as 6 x 6 turned
                // round is the same text.
                bool listed = text == shown || std::count(expected.begin(), expected.end(), text) > 0;
                if ((test.type & kind) && !by_zero && !listed)
                    expected.push_back(text);
            }
        });
        // A family has at most four members, so 400 draws open at least 100 of them; the bound
        // shows that fresh problems kept coming.
        EXPECT_GT(families, 50);
    }
}
