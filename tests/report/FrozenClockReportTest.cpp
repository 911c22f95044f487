/*
 * Checks the report block byte for byte, from the date line alone up to a whole session. The
 * session test queues its steps with then(), runs the program, and compares the file with its old
 * line followed by one new block. It overwrites the problem through the shared W_ and X_
 * variables, so the counts and the missed line are known beforehand.
 */
#include "drill/DrillState.h"
#include "drill/Generator.h"
#include "report/ReportFile.h"
#include "shell/Shell.h"
#include "support/ProgramFixture.h"

using namespace platform;

TEST(ReportDateLine, DayMonthYearThenSixBlanksThenTheTime)
{
    EXPECT_EQ(report::date_line(9, 3, 2027, 7, 5, 3), "09.03.2027      07:05:03");
    EXPECT_EQ(report::date_line(31, 12, 999, 23, 59, 59), "31.12.0999      23:59:59");
}

namespace {
class FrozenClockReport : public ProgramTest {};
}

// Run by ctest with the clock frozen at 2026-12-22 10:00:00; skipped otherwise.
TEST_F(FrozenClockReport, BlockBytesWhole)
{
    if (!std::getenv("NUMBRIO_FROZEN_AT_TEN"))
        GTEST_SKIP() << "needs the clock frozen at 10:00:00";
    TempFolder::write(folder().cwd() / "numbrio.rpt", "old\r\n");
    then([this] {
        // Control 104 is the third guess (102 + 2), the -1, so this problem is missed. X_OPSYM
        // holds the division sign as two UTF-8 bytes, while the file must have it as the single
        // byte F7.
        W_FIRSTNUM = 24, W_SECONDNUM = 6, W_ANSWER = 4, W_OPERATION = 8, X_OPSYM = std::string("\xC3\xB7");
        W_GUESS = { 4, 3, -1, 5, 6 };
        click_control(104);
    });
    then([this] { backend().press_key(key::ENTER); });
    then([this] {
        W_FIRSTNUM = 7, W_SECONDNUM = 5, W_ANSWER = 12, W_OPERATION = 1, X_OPSYM = std::string("+");
        W_GUESS = { 11, 12, 13, 14, 15 };
        // The second guess, 12, which is right.
        click_control(103);
    });
    then([this] { backend().press_key(key::ENTER); });
    then([this] { backend().press_key('Q', key::WITH_ALT); });
    then([this] { backend().press_key(key::ENTER); });
    EXPECT_EQ(run(P_MAIN), 0);
    EXPECT_EQ(TempFolder::read(folder().cwd() / "numbrio.rpt"),
        "old\r\n"
        "22.12.2026      10:00:00\r\n"
        "Addition: 1 total, 1 correct.\r\n"
        "Subtraction: 0 total, 0 correct.\r\n"
        "Multiplication: 0 total, 0 correct.\r\n"
        "Division: 1 total, 0 correct.\r\n"
        "\r\n"
        "The following problems were missed:\r\n"
        "\r\n"
        "Answered -1 to 24 \xF7 6 = 4\r\n"
        "\r\n");
}
