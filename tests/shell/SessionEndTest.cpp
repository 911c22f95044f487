#include "drill/DrillState.h"
#include "drill/Generator.h"
#include "shell/Shell.h"
#include "support/ProgramFixture.h"

#include <csignal>

using namespace platform;

namespace {

// The desktop's session ends under a drill: a signal, or the display gone.
// Whatever the program is showing, the report gets the block Quit would have
// written (no totals are shown, so no step closes them) and the process ends
// with the end's own status.
class SessionEndTest : public ProgramTest {
protected:
    void answer(bool right)
    {
        then([this, right] {
            for (int place = 0; place < 5; ++place)
                if ((W_GUESS[place] == W_ANSWER) == right) {
                    click_control(static_cast<uint16_t>(102 + place));
                    return;
                }
        });
    }
    std::filesystem::path report_path() { return folder().cwd() / "numbrio.rpt"; }
};

struct Summary {
    int lines = 0;
    int answered = 0;
    int missed = 0;
};

// The block after the old content: its lines, the answers its four summary
// lines count, and its missed problems.
Summary summary_of(const std::string& block)
{
    Summary summary;
    size_t start = 0;
    while (start < block.size()) {
        size_t end = block.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "a line without CR LF";
            break;
        }
        std::string line = block.substr(start, end - start);
        ++summary.lines;
        if (size_t colon = line.find(": "); colon != std::string::npos && line.find(" total, ") != std::string::npos)
            summary.answered += std::stoi(line.substr(colon + 2));
        if (line.rfind("Answered ", 0) == 0)
            ++summary.missed;
        start = end + 2;
    }
    return summary;
}

} // namespace

TEST_F(SessionEndTest, TheDrillIsKeptWhateverIsOpenAndTheProcessEndsAsTheEndAsks)
{
    enum class Open {
        nothing,
        answer_alert,
        configure_window,
        totals
    };
    struct Case {
        const char* name;
        SessionEnd end;
        Open open;
        int code;
        int answered;
        int missed;
    };
    const Case cases[] = {
        { "SIGTERM in the loop", { SIGTERM }, Open::nothing, 128 + SIGTERM, 2, 1 },
        // The answer whose alert is open counts.
        { "SIGHUP with an answer's alert open", { SIGHUP }, Open::answer_alert, 128 + SIGHUP, 3, 2 },
        { "SIGINT with the configure window open", { SIGINT }, Open::configure_window, 128 + SIGINT, 2, 1 },
        { "the display gone with the totals open", { 0 }, Open::totals, 1, 2, 1 },
    };
    for (const Case& at : cases) {
        SCOPED_TRACE(at.name);
        start_platform(1024, 768);
        std::filesystem::remove(report_path());
        TempFolder::write(report_path(), "an older run\r\n");
        answer(false);
        then([this] { backend().press_key(key::ENTER); });
        answer(true);
        then([this] { backend().press_key(key::ENTER); });
        if (at.open == Open::answer_alert)
            answer(false);
        else if (at.open == Open::configure_window)
            then([this] { backend().press_key('C', key::WITH_ALT); });
        else if (at.open == Open::totals)
            then([this] { backend().press_key('Q', key::WITH_ALT); });
        then([this, &at] { backend().end_session(at.end); });
        EXPECT_EQ(run(P_MAIN), at.code);
        std::string bytes = TempFolder::read(report_path());
        ASSERT_EQ(bytes.rfind("an older run\r\n", 0), 0u) << "the old content stays in front";
        std::string block = bytes.substr(14);
        Summary summary = summary_of(block);
        EXPECT_EQ(summary.answered, at.answered);
        EXPECT_EQ(summary.missed, at.missed);
        EXPECT_EQ(summary.lines, 9 + at.missed) << block;
        EXPECT_EQ(block.substr(block.size() - 4), "\r\n\r\n") << "the block ends with its empty line";
    }
}

TEST_F(SessionEndTest, NothingAnsweredLeavesNoReport)
{
    then([this] { backend().end_session({ SIGTERM }); });
    EXPECT_EQ(run(P_MAIN), 128 + SIGTERM);
    EXPECT_FALSE(std::filesystem::exists(report_path()));
}

// No box can wait for a click now: which file and why go to stderr, the
// block to the home folder, and the process ends with the error's low byte,
// as after the fatal error report.
TEST_F(SessionEndTest, AReportThatCannotBeWrittenEndsWithItsErrorUnshown)
{
    TempFolder::write(folder().cwd() / "numbrio.ini", "[ReportFile]\r\nReport=no-such-folder/numbrio.rpt\r\n");
    answer(true);
    then([this] { backend().press_key(key::ENTER); });
    then([this] { backend().end_session({ SIGTERM }); });
    testing::internal::CaptureStderr();
    int code = run(P_MAIN);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 232) << "-24: the report cannot be opened";
    std::string home = folder().home().string();
    EXPECT_EQ(said, "numbrio: the report could not be written to " + folder().cwd().string() + "/no-such-folder/numbrio.rpt: No such file or directory\n" + "numbrio: the drill was saved in " + home + "/numbrio.rpt instead\n");
    EXPECT_EQ(summary_of(TempFolder::read(folder().home() / "numbrio.rpt")).answered, 1);
}
