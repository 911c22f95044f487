#include "support/ProgramFixture.h"

#include "drill/DrillState.h"
#include "drill/Generator.h"
#include "shell/Shell.h"

using namespace platform;

namespace {
class ReportSample : public ProgramTest {};
}

// One run of the program, answering its own problems with the keys, that
// appends its block to the report NUMBRIO_SAMPLE_REPORT names. The page
// test in the browser calls it once per run, later runs answering better
// (NUMBRIO_SAMPLE_RUN counts them); skipped otherwise.
TEST_F(ReportSample, OneRun)
{
    const char* report = std::getenv("NUMBRIO_SAMPLE_REPORT");
    const char* run_number = std::getenv("NUMBRIO_SAMPLE_RUN");
    if (!report || !run_number)
        GTEST_SKIP() << "a step of the page test in the browser";
    int number = std::atoi(run_number);
    TempFolder::write(folder().cwd() / "numbrio.ini", std::string("[ReportFile]\r\nReport=") + report + "\r\n");
    for (int problem = 0; problem < 12; ++problem) {
        then([this, problem, number] {
            bool right = (problem * 5 + number) % 12 < 4 + number;
            int place = 0;
            while (place < 4 && (W_GUESS[place] == W_ANSWER) != right)
                ++place;
            backend().press_key(static_cast<uint16_t>('1' + place));
        });
        then([this] { backend().press_key(key::ENTER); });
    }
    then([this] { backend().press_key('Q', key::WITH_ALT); });
    then([this] { backend().press_key(key::ENTER); });
    EXPECT_EQ(run(P_MAIN), 0);
}
