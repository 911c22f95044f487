#include "platform/system/AppendFile.h"
#include "report/ReportFile.h"
#include "support/FileFaults.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::FileCall;
using platform::FileFaults;
using platform::FileOpsOverride;
using report::WriteResult;

namespace {

const std::string BLOCK = "23.12.2026      10:00:00\r\nAddition: 1 total, 1 correct.\r\n\r\n";
const std::string LATER = "23.12.2026      10:05:00\r\nDivision: 2 total, 1 correct.\r\n\r\n";

using Clock = std::chrono::steady_clock;

// A child's end, or nothing when it still runs after the time given; it is
// killed then.
std::optional<int> status_within(pid_t child, std::chrono::seconds time)
{
    Clock::time_point deadline = Clock::now() + time;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status;
}

// Another instance's Quit, in a process of its own: its append's result as
// the exit status.
pid_t append_in_child(const std::string& name, const std::string& block)
{
    pid_t child = fork();
    if (child == 0)
        _exit(static_cast<int>(report::append_block(name, block)));
    return child;
}

bool written(std::optional<int> status)
{
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == static_cast<int>(WriteResult::written);
}

} // namespace

// A last line without its line end (edited by hand), or NUL bytes where a
// power cut left the file longer than what reached it, had the next block's
// date line glued to them, and the reader lost the run. The block now starts
// on a line of its own, whatever the file ends with, and a file that ends
// as the program leaves it gets nothing more.
TEST(ReportAppend, TheBlockStartsOnALineOfItsOwn)
{
    struct Tail {
        const char* name;
        std::string old;
        std::string before_block;
    };
    const Tail tails[] = {
        { "an ordinary end", "09.03.2026      07:05:00\r\nAddition: 1 total, 1 correct.\r\n\r\n", "" },
        { "an empty file", "", "" },
        { "a line feed alone", "an older run\n", "" },
        { "a last line cut short", "09.03.2026      07:05:00\r\nAddition: 1 tot", "\r\n" },
        { "a carriage return alone", "an older run\r", "\n" },
        { "NUL bytes of a power cut", "an older run\r\n" + std::string(700, '\0'), "\r\n" },
    };
    for (const Tail& tail : tails) {
        SCOPED_TRACE(tail.name);
        TempFolder folder;
        std::filesystem::path file = folder.cwd() / "numbrio.rpt";
        TempFolder::write(file, tail.old);
        EXPECT_EQ(report::append_block(file.string(), BLOCK), WriteResult::written);
        EXPECT_EQ(TempFolder::read(file), tail.old + tail.before_block + BLOCK);
    }
}

// With the report's lock kept by another process (flock -x numbrio.rpt
// sleep 600), Quit waited for ever: the totals were shown, OK was not
// answered, and a second SIGTERM lost the block. The wait now ends after a
// few seconds, and the block goes in all the same.
TEST(ReportAppend, ALockKeptByAnotherProcessIsWaitedForAFewSecondsOnly)
{
    TempFolder folder;
    std::filesystem::path file = folder.cwd() / "numbrio.rpt";
    TempFolder::write(file, BLOCK);
    int holder = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    Clock::time_point start = Clock::now();
    std::optional<int> status = status_within(append_in_child(file.string(), LATER), std::chrono::seconds(30));
    auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    close(holder);
    EXPECT_TRUE(written(status)) << (status ? "status " + std::to_string(*status) : "still waiting after 30 s");
    EXPECT_GE(waited.count(), platform::APPEND_LOCK_WAIT_MILLISECONDS) << "it waited its turn first";
    EXPECT_EQ(TempFolder::read(file), BLOCK + LATER);
    std::printf("[ lock wait ] the append gave up waiting after %lld ms\n", static_cast<long long>(waited.count()));
}

// An instance stopped (SIGSTOP) inside its append, holding the lock: the
// next instance's block goes in after the wait, and the stopped one's, once
// it goes on, after that; both whole, each on lines of its own.
TEST(ReportAppend, AnInstanceStoppedInItsAppendHoldsNoOtherUp)
{
    TempFolder folder;
    std::filesystem::path file = folder.cwd() / "numbrio.rpt";
    TempFolder::write(file, "an older run\r\n");
    pid_t stopped = fork();
    if (stopped == 0) {
        FileFaults stopping("numbrio.rpt");
        stopping.before(FileCall::write, 1, [] { raise(SIGSTOP); });
        FileOpsOverride in_place(stopping);
        _exit(static_cast<int>(report::append_block(file.string(), BLOCK)));
    }
    int status = 0;
    ASSERT_EQ(waitpid(stopped, &status, WUNTRACED), stopped);
    ASSERT_TRUE(WIFSTOPPED(status));
    EXPECT_TRUE(written(status_within(append_in_child(file.string(), LATER), std::chrono::seconds(30))))
        << "the second instance's append ends";
    kill(stopped, SIGCONT);
    EXPECT_TRUE(written(status_within(stopped, std::chrono::seconds(30)))) << "the stopped one's ends once it goes on";
    EXPECT_EQ(TempFolder::read(file), "an older run\r\n" + LATER + BLOCK);
}

// A report in a folder that two machines share: the other machine's first
// block died under its temporary name (or is being written there now).
// Its process number says nothing on this machine, where it names no
// process: this machine's append once took that for its own dead process's
// temporary and removed it. Only the machine that wrote a temporary removes
// it now.
TEST(ReportAppend, AnotherMachinesTemporaryIsLeftAlone)
{
    TempFolder folder;
    std::filesystem::path file = folder.cwd() / "numbrio.rpt";
    pid_t other_machine = fork();
    if (other_machine == 0) {
        if (unshare(CLONE_NEWUTS) != 0 || sethostname("another-machine", 15) != 0)
            _exit(77);
        FileFaults crashing("numbrio.rpt");
        crashing.without_unnamed_files();
        crashing.before(FileCall::linkat, 1, [] { raise(SIGKILL); });
        FileOpsOverride in_place(crashing);
        report::append_block(file.string(), BLOCK);
        _exit(0);
    }
    int status = 0;
    waitpid(other_machine, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no machine of another name can be made here (needs root)";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the other machine's append died before its block was named";
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder.cwd()))
        left.push_back(entry.path().filename().string());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(report::append_block(file.string(), LATER), WriteResult::written);
    EXPECT_EQ(TempFolder::read(file), LATER);
    EXPECT_TRUE(std::filesystem::exists(folder.cwd() / left.front())) << left.front() << " was removed";
    EXPECT_EQ(TempFolder::read(folder.cwd() / left.front()), BLOCK);
}
