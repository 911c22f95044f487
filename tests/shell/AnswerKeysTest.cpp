#include "support/ProgramFixture.h"

#include "drill/DrillState.h"
#include "drill/Generator.h"
#include "shell/Shell.h"

#include <vector>

using namespace platform;

namespace {

// The buttons a run presses, one per problem, top to bottom by number.
const std::vector<int> PRESSED = { 1, 3, 5, 2, 4, 1, 5 };

// What the program wrote for PRESSED before the keys answered anything.
const char* const MOUSE_ONLY_REPORT = "22.12.2026      10:00:00\r\n"
                                      "Addition: 2 total, 1 correct.\r\n"
                                      "Subtraction: 3 total, 0 correct.\r\n"
                                      "Multiplication: 1 total, 1 correct.\r\n"
                                      "Division: 1 total, 0 correct.\r\n"
                                      "\r\n"
                                      "The following problems were missed:\r\n"
                                      "\r\n"
                                      "Answered 4 to 1 - 0 = 1\r\n"
                                      "Answered 22 to 6 + 15 = 21\r\n"
                                      "Answered 9 to 8 \xF7 1 = 8\r\n"
                                      "Answered 6 to 0 - 0 = 0\r\n"
                                      "Answered 8 to 14 - 9 = 5\r\n"
                                      "\r\n";

class FrozenClockAnswerKeys : public ProgramTest {
protected:
    // Each problem answered with a click, its alert closed with Enter, then Quit.
    void answer_with_the_mouse()
    {
        for (int button : PRESSED) {
            then([this, button] { click_control(static_cast<uint16_t>(101 + button)); });
            then([this] { backend().press_key(key::ENTER); });
        }
        then([this] { backend().press_key('Q', key::WITH_ALT); });
        then([this] { backend().press_key(key::ENTER); });
    }
    std::string report() { return TempFolder::read(folder().cwd() / "numbrio.rpt"); }
};

} // namespace

// Run by ctest with the clock frozen at 2026-12-22 10:00:00, so that the
// seed, the problems and the date line are the same in every run.
TEST_F(FrozenClockAnswerKeys, MouseOnlyRunWritesTheSameReportAsBefore)
{
    if (!std::getenv("NUMBRIO_FROZEN_AT_TEN"))
        GTEST_SKIP() << "needs the clock frozen at 10:00:00";
    answer_with_the_mouse();
    EXPECT_EQ(run(P_MAIN), 0);
    EXPECT_EQ(report(), MOUSE_ONLY_REPORT);
}
