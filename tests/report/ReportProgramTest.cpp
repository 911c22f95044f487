/*
 * Plays whole runs of the program through the headless backend and checks what a user would see
 * and what lands on disk. Tests queue input with then(), and run(P_MAIN) plays those steps and
 * returns the exit status, so strings and flags captured by the steps hold their values only
 * afterwards. The helpers answer problems and read the boxes. The settings file and the report
 * live in the test's working folder and must be laid out before the run, while faults are put in
 * place around it.
 */
#include "config/Settings.h"
#include "drill/DrillState.h"
#include "drill/Generator.h"
#include "platform/controls/SystemMenu.h"
#include "support/FileFaults.h"
#include "report/Report.h"
#include "shell/Shell.h"
#include "support/ProgramFixture.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace platform;

namespace {

class ReportProgramTest : public ProgramTest {
protected:
    void answer_right()
    {
        // The guesses are looked up inside the step, when the problem is on the screen, and not
        // while the step is being queued. Place 2 holding the answer, for example, means a click
        // on control 104.
        then([this] {
            for (int place = 0; place < 5; ++place)
                if (W_GUESS[place] == W_ANSWER)
                    click_control(static_cast<uint16_t>(102 + place));
        });
        then([this] { backend().press_key(key::ENTER); });
    }
    void answer_wrong()
    {
        then([this] {
            for (int place = 0; place < 5; ++place)
                if (W_GUESS[place] != W_ANSWER) {
                    click_control(static_cast<uint16_t>(102 + place));
                    // Several places differ from the answer, so the loop stops at the first of
                    // them and a single choice is clicked.
                    return;
                }
        });
        then([this] { backend().press_key(key::ENTER); });
    }
    // Reads the text of the alert on the screen, then closes it with Enter.
    void read_alert_into(std::string& text)
    {
        // The text is copied before Enter goes out, because the alert's controls are gone once it
        // closes. The string is captured by reference and must outlive run().
        then([this, &text] {
            for (Handle child : get_children(active_window()))
                if (GetDlgCtrlID(child) == 0)
                    text = get_window_text(child);
            backend().press_key(key::ENTER);
        });
    }
    // Reads the box that says the report cannot be written, then ends
    // without saving (its third button).
    void read_failure_into(std::string& text)
    {
        then([this, &text] {
            for (Handle child : get_children(active_window())) {
                if (GetDlgCtrlID(child) == 0)
                    text = get_window_text(child);
                if (GetDlgCtrlID(child) == 3) {
                    // The centre is converted because the click is given in desktop coordinates,
                    // not in those of the box.
                    Point centre = backend().to_desktop(centre_of(child));
                    backend().click(centre.x, centre.y);
                }
            }
        });
    }
    std::filesystem::path report_path() { return folder().cwd() / "numbrio.rpt"; }
};

// Lines of a report block, each without its CR LF; the block must end in CR LF.
std::vector<std::string> lines_of(const std::string& block)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // An empty line counts as an entry: "a\r\n\r\n" gives "a" and "". A block that ends in a blank
    // line therefore ends in an empty string here, which the line counts below include.
    while (start < block.size()) {
        size_t end = block.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "a line without CR LF";
            // Leaving the loop matters: npos + 2 wraps round to 1, and the search would start
            // again near the front of the block.
            break;
        }
        lines.push_back(block.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

} // namespace

TEST_F(ReportProgramTest, QuitBeforeAnyAnswerWritesNoFile)
{
    then([this] { backend().press_key('Q', key::WITH_ALT); });
    EXPECT_EQ(run(P_MAIN), 0);
    EXPECT_FALSE(std::filesystem::exists(report_path()));
}

TEST_F(ReportProgramTest, SummaryAndBlockAfterOneRightAddition)
{
    TempFolder::write(folder().cwd() / "numbrio.ini", "[Operations]\r\nType=1\r\n");
    answer_right();
    std::string summary;
    then([this] { backend().press_key('Q', key::WITH_ALT); });
    read_alert_into(summary);
    EXPECT_EQ(run(P_MAIN), 0);
    EXPECT_EQ(summary, "Addition: 1 total, 1 correct.\r\nSubtraction: 0 total, 0 correct.\r\n"
                       "Multiplication: 0 total, 0 correct.\r\nDivision: 0 total, 0 correct.\r\n\r\n");
    auto lines = lines_of(TempFolder::read(report_path()));
    // Six entries are the time line, the four operations and the closing blank line. The time line
    // is 10 characters of date, 6 spaces and 8 of time, 24 in all.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].size(), 24u);
    EXPECT_EQ(lines[0].substr(10, 6), "      ");
    EXPECT_EQ(lines[1], "Addition: 1 total, 1 correct.");
    EXPECT_EQ(lines[4], "Division: 0 total, 0 correct.");
    EXPECT_EQ(lines[5], "");
}

TEST_F(ReportProgramTest, ClosingTheMainWindowEndsAsQuitDoesAndKeepsTheOldReport)
{
    TempFolder::write(report_path(), "an older run\r\n");
    answer_wrong();
    answer_wrong();
    then([this] { backend().request_close(UI_WINDOWHANDLE(1)); });
    then([this] { backend().press_key(key::ENTER); });
    EXPECT_EQ(run(P_MAIN), 0);
    std::string bytes = TempFolder::read(report_path());
    // Searching backwards from position 0 can match nowhere but at the very start, so this is a
    // prefix test. The older run is 12 characters plus CR LF, hence the 14 skipped below.
    ASSERT_EQ(bytes.rfind("an older run\r\n", 0), 0u) << "the old content stays in front";
    auto lines = lines_of(bytes.substr(14));
    // Entries 0 to 5 are the same as in a run without mistakes. The heading, a blank line, one
    // line for each of the two wrong answers and a last blank line bring it to 11.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], "The following problems were missed:");
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[8].rfind("Answered ", 0), 0u);
    EXPECT_EQ(lines[9].rfind("Answered ", 0), 0u);
    EXPECT_EQ(lines[10], "");
}

TEST_F(ReportProgramTest, CloseFromTheSystemMenuWritesTheReport)
{
    answer_right();
    then([this] {
        Rect outer = window_rect(UI_WINDOWHANDLE(1));
        backend().click(outer.left + 10, outer.top + 10); // the system-menu box
    });
    // A step of its own, since the item's place is asked for after the click before it has opened
    // the menu.
    then([this] {
        Rect close = SystemMenu::item_screen_rect(UI_WINDOWHANDLE(1), system_command::CLOSE);
        backend().click(close.left + close.width() / 2, close.top + close.height() / 2);
    });
    then([this] { backend().press_key(key::ENTER); });
    EXPECT_EQ(run(P_MAIN), 0);
    EXPECT_EQ(lines_of(TempFolder::read(report_path())).size(), 6u);
}

TEST_F(ReportProgramTest, ReportThatCannotBeWrittenEndsWithItsErrorAfterTheSummary)
{
    // The exit status keeps the low byte of a negative error: -24 becomes 256 - 24 = 232, and -28
    // becomes 228.
    const std::pair<const char*, int> cases[] = {
        { "no-such-folder/numbrio.rpt", 232 }, // -24: cannot be opened
        { "/dev/full", 228 },                  // -28: the device is full
    };
    for (const auto& [name, code] : cases) {
        start_platform(1024, 768);
        TempFolder::write(folder().cwd() / "numbrio.ini", std::string("[ReportFile]\r\nReport=") + name + "\r\n");
        answer_right();
        bool summary_seen = false;
        then([this] { backend().press_key('Q', key::WITH_ALT); });
        then([this, &summary_seen] {
            // Any active window other than the main one, handle 1, is taken for the summary. It
            // has to come before the failure box, which the next step reads.
            summary_seen = active_window() != UI_WINDOWHANDLE(1);
            backend().press_key(key::ENTER); // the summary
        });
        std::string failure;
        read_failure_into(failure);
        EXPECT_EQ(run(P_MAIN), code) << name;
        EXPECT_TRUE(summary_seen) << name;
        EXPECT_NE(failure.find(name), std::string::npos) << failure;
    }
}

TEST_F(ReportProgramTest, FailedWriteLeavesTheOldContentUnchanged)
{
    // A file limited in size by the process: the block does not fit.
    TempFolder::write(report_path(), std::string(100, 'o'));
    answer_right();
    then([this] { backend().press_key('Q', key::WITH_ALT); });
    struct rlimit old_limit {};
    getrlimit(RLIMIT_FSIZE, &old_limit);
    struct rlimit small = old_limit;
    // With 100 bytes already in the file, a limit of 110 leaves room for just 10 more, far less
    // than a block.
    small.rlim_cur = 110;
    // The default action of SIGXFSZ would end the process. With the signal ignored, a write past
    // the limit fails with EFBIG, whose text is the "File too large" expected below.
    signal(SIGXFSZ, SIG_IGN);
    // The limit holds for the whole process, so it is lowered at the last moment, just before the
    // Enter that closes the summary and lets the report be written.
    then([&small] {
        setrlimit(RLIMIT_FSIZE, &small);
        platform::headless_backend().press_key(key::ENTER); // the summary
    });
    std::string failure;
    read_failure_into(failure);
    int code = run(P_MAIN);
    // Restored before the checks, so that files written later by this process are not held to 110
    // bytes. Raising it again is allowed because the hard limit was left alone.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    EXPECT_EQ(code, 243) << "-13: the system refused the write";
    EXPECT_NE(failure.find("File too large"), std::string::npos) << failure;
    // The length matters as much as the content: bytes of the block that fitted under the limit
    // must have been taken back.
    EXPECT_EQ(TempFolder::read(report_path()), std::string(100, 'o'));
}

// What the user meets when the report cannot be kept: the summary, then the
// box that says which file and why, then (ended without saving) the end with
// the error's low byte; the report file holds what it held before.
TEST_F(ReportProgramTest, AFailingReportEndsWithItsErrorAndKeepsTheOldReport)
{
    struct Case {
        const char* fault;
        std::function<void(FileFaults&)> inject;
        const char* reason;
        int code;
    };
    // The full disk cuts inside the block: the time line takes 26 bytes with its CR LF, so 30
    // bytes reach four characters into the totals.
    const Case cases[] = {
        { "open refused", [](FileFaults& f) { f.fail(FileCall::open, EACCES, 0); }, "Permission denied", 232 },
        { "open interrupted", [](FileFaults& f) { f.fail(FileCall::open, EINTR); }, "Interrupted system call", 232 },
        { "write error", [](FileFaults& f) { f.fail(FileCall::write, EIO); }, "Input/output error", 243 },
        { "disk full mid-block", [](FileFaults& f) { f.fill_disk_after(30); }, "No space left on device", 228 },
        { "fsync error", [](FileFaults& f) { f.fail(FileCall::fsync, EIO); }, "Input/output error", 243 },
    };
    const std::string old_report = "an older run\r\n";
    for (const Case& test : cases) {
        SCOPED_TRACE(test.fault);
        start_platform(1024, 768);
        TempFolder::write(report_path(), old_report);
        // The old report is written before the faults are in place. Declared ahead of the override
        // that uses it, this object is also destroyed after it, at the end of each round.
        FileFaults faulty("numbrio.rpt");
        test.inject(faulty);
        FileOpsOverride in_place(faulty);
        answer_wrong();
        std::string summary;
        std::string error;
        then([this] { backend().press_key('Q', key::WITH_ALT); });
        read_alert_into(summary);
        read_failure_into(error);
        EXPECT_EQ(run(P_MAIN), test.code);
        EXPECT_EQ(summary.rfind("Addition: ", 0), 0u);
        EXPECT_NE(error.find(test.reason), std::string::npos) << error;
        EXPECT_EQ(TempFolder::read(report_path()), old_report);
    }
}

TEST_F(ReportProgramTest, AReportNamedAfterAPipeEndsWithMinus24)
{
    std::string pipe = (folder().cwd() / "pipe.rpt").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
    // Without O_NONBLOCK this open would wait for a writer. Having a reader also means that
    // opening the pipe for writing would succeed, so the refusal has to come from the kind of
    // file.
    int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    TempFolder::write(folder().cwd() / "numbrio.ini", "[ReportFile]\r\nReport=pipe.rpt\r\n");
    answer_right();
    then([this] { backend().press_key('Q', key::WITH_ALT); });
    then([this] { backend().press_key(key::ENTER); }); // the summary
    std::string failure;
    read_failure_into(failure);
    EXPECT_EQ(run(P_MAIN), 232);
    EXPECT_NE(failure.find("it is a named pipe or a socket, not a file"), std::string::npos) << failure;
    char byte = 0;
    // Zero means no writer is left and -1 that no data is waiting; either way no byte of the
    // report arrived.
    EXPECT_LE(read(reader, &byte, 1), 0) << "nothing went into the pipe";
    close(reader);
}

TEST_F(ReportProgramTest, AReportSentToDevNullEndsNormally)
{
    TempFolder::write(folder().cwd() / "numbrio.ini", "[ReportFile]\r\nReport=/dev/null\r\n");
    answer_right();
    then([this] { backend().press_key('Q', key::WITH_ALT); });
    // The one box to close is the summary. No step answers a failure box, because the write to the
    // device is expected to succeed.
    then([this] { backend().press_key(key::ENTER); });
    EXPECT_EQ(run(P_MAIN), 0);
}
