#include "support/CrashPoints.h"
#include "support/FileFaults.h"
#include "platform/system/AtomicFile.h"
#include "report/ReportFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::FileCall;
using platform::FileFaults;
using platform::FileOpsOverride;
using report::WriteResult;

namespace {

constexpr uid_t NOBODY = 65534;
const std::string OLD = "09.03.2026      07:05:00\r\nan older run\r\n\r\n";
const std::string BLOCK = "23.12.2026      10:00:00\r\nAddition: 1 total, 1 correct.\r\n\r\n";

// Runs the append in a child, as an ordinary user when asked, and gives its
// result; a child still in the open after five seconds has hung, and is
// stopped.
std::optional<WriteResult> append_in_child(const std::string& name, bool as_ordinary_user = false)
{
    pid_t child = fork();
    if (child == 0) {
        if (as_ordinary_user && geteuid() == 0
            && (setgroups(0, nullptr) != 0 || setgid(NOBODY) != 0 || setuid(NOBODY) != 0))
            _exit(100);
        _exit(static_cast<int>(report::append_block(name, BLOCK)));
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 100);
    return static_cast<WriteResult>(WEXITSTATUS(status));
}

std::string printed(std::optional<WriteResult> result)
{
    if (!result)
        return "hung";
    const char* names[] = { "written", "cannot_open", "write_error", "short_write" };
    return names[static_cast<int>(*result)];
}

struct ReportFault {
    const char* step;
    std::function<void(FileFaults&)> inject;
    WriteResult result;
    // A close fails after the block is on the disk, past taking it back.
    bool after_sync = false;
};

} // namespace

// A report the user may write but not read was opened "as for output" when
// opening it for reading and writing failed, which emptied it. Its end
// cannot be seen, so the block starts after a line end of its own.
TEST(ReportFile, AReportThatMayOnlyBeWrittenIsAddedTo)
{
    TempFolder folder;
    chmod(folder.cwd().parent_path().c_str(), 0755);
    chmod(folder.cwd().c_str(), 0777);
    std::filesystem::path file = folder.cwd() / "numbrio.rpt";
    TempFolder::write(file, OLD);
    ASSERT_EQ(chmod(file.c_str(), 0222), 0);
    if (geteuid() == 0) {
        ASSERT_EQ(chown(file.c_str(), NOBODY, NOBODY), 0);
    }
    EXPECT_EQ(printed(append_in_child(file.string(), true)), "written");
    chmod(file.c_str(), 0644);
    EXPECT_EQ(TempFolder::read(file), OLD + "\r\n" + BLOCK);
}

// Whatever makes the open fail, the old content is never cut: the write
// ends with cannot_open and the file is as it was.
TEST(ReportFile, AnOpenThatFailsLeavesTheReportAsItWas)
{
    for (int error : { EIO, EINTR, EACCES, ENFILE, ETXTBSY }) {
        SCOPED_TRACE(error);
        TempFolder folder;
        std::filesystem::path file = folder.cwd() / "numbrio.rpt";
        TempFolder::write(file, OLD);
        FileFaults faulty("numbrio.rpt");
        faulty.fail(FileCall::open, error, 0);
        FileOpsOverride in_place(faulty);
        EXPECT_EQ(report::append_block(file.string(), BLOCK), WriteResult::cannot_open);
        EXPECT_EQ(TempFolder::read(file), OLD);
    }
}

// A named pipe held the program in its open for ever; one with a reader took
// the report away. Neither is a report file, nor is a socket.
TEST(ReportFile, APipeOrASocketIsRefusedAtOnce)
{
    TempFolder folder;
    std::string pipe = (folder.cwd() / "pipe.rpt").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
    EXPECT_EQ(printed(append_in_child(pipe)), "cannot_open") << "no reader";

    int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(printed(append_in_child(pipe)), "cannot_open") << "with a reader";
    char byte = 0;
    EXPECT_LE(read(reader, &byte, 1), 0) << "nothing went into the pipe";
    close(reader);

    std::string socket_path = (folder.cwd() / "socket.rpt").string();
    int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    socket_path.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    listen(listener, 1);
    EXPECT_EQ(printed(append_in_child(socket_path)), "cannot_open") << "socket";
    close(listener);

    EXPECT_EQ(report::append_block(folder.cwd().string(), BLOCK), WriteResult::cannot_open) << "folder";
}

TEST(ReportFile, DevicesAreWrittenAsBefore)
{
    EXPECT_EQ(report::append_block("/dev/null", BLOCK), WriteResult::written);
    EXPECT_EQ(report::append_block("/dev/full", BLOCK), WriteResult::short_write);
}

// Each step of the append failing: the report keeps its old bytes, and the
// result names the failure the program reports (-24, -13 or -28).
TEST(ReportFile, AWriteThatFailsAtAnyStepKeepsTheOldBytes)
{
    const ReportFault faults[] = {
        { "open", [](FileFaults& f) { f.fail(FileCall::open, EACCES, 0); }, WriteResult::cannot_open },
        { "open, read-only disk", [](FileFaults& f) { f.fail(FileCall::open, EROFS); }, WriteResult::cannot_open },
        { "status", [](FileFaults& f) { f.fail(FileCall::fstat, EIO); }, WriteResult::cannot_open },
        { "write", [](FileFaults& f) { f.fail(FileCall::write, EIO); }, WriteResult::write_error },
        { "a write after a short one", [](FileFaults& f) { f.fill_disk_after(10), f.fail(FileCall::write, EIO, 2); },
            WriteResult::write_error },
        { "disk full after 10 bytes", [](FileFaults& f) { f.fill_disk_after(10); }, WriteResult::short_write },
        { "disk full at once", [](FileFaults& f) { f.fill_disk_after(0); }, WriteResult::short_write },
        { "quota", [](FileFaults& f) { f.fail(FileCall::write, EDQUOT); }, WriteResult::short_write },
        { "interrupted write", [](FileFaults& f) { f.fail(FileCall::write, EINTR); }, WriteResult::written },
        { "fsync", [](FileFaults& f) { f.fail(FileCall::fsync, EIO); }, WriteResult::write_error },
        { "fsync finds the disk full", [](FileFaults& f) { f.fail(FileCall::fsync, ENOSPC); }, WriteResult::short_write },
        { "close", [](FileFaults& f) { f.fail(FileCall::close, EIO); }, WriteResult::write_error, true },
        { "close finds the disk full", [](FileFaults& f) { f.fail(FileCall::close, ENOSPC); }, WriteResult::short_write,
            true },
    };
    for (const ReportFault& fault : faults) {
        SCOPED_TRACE(fault.step);
        TempFolder folder;
        std::filesystem::path file = folder.cwd() / "numbrio.rpt";
        TempFolder::write(file, OLD);
        FileFaults faulty("numbrio.rpt");
        fault.inject(faulty);
        FileOpsOverride in_place(faulty);
        EXPECT_EQ(printed(report::append_block(file.string(), BLOCK)), printed(fault.result));
        EXPECT_EQ(TempFolder::read(file), fault.result == WriteResult::written || fault.after_sync ? OLD + BLOCK : OLD);
    }
}

// When even taking the file back to its length fails, the old bytes stay in
// front of whatever part of the block reached it.
TEST(ReportFile, OldBytesStayInFrontWhenTheCutBackFails)
{
    TempFolder folder;
    std::filesystem::path file = folder.cwd() / "numbrio.rpt";
    TempFolder::write(file, OLD);
    FileFaults faulty("numbrio.rpt");
    faulty.fill_disk_after(10);
    faulty.fail(FileCall::ftruncate, EIO);
    FileOpsOverride in_place(faulty);
    EXPECT_EQ(report::append_block(file.string(), BLOCK), WriteResult::short_write);
    EXPECT_EQ(TempFolder::read(file), OLD + BLOCK.substr(0, 10));
}

namespace {

const std::string OTHER_BLOCK = "23.12.2026      10:00:07\r\nSubtraction: 2 total, 2 correct.\r\n\r\n";

// Another instance quitting: its own process, with the system's file calls
// and none of this one's descriptors, appending its block. It writes a byte
// to told just before it asks for its turn.
pid_t append_in_another_instance(const std::string& name, int told = -1)
{
    pid_t child = fork();
    if (child == 0) {
        if (told >= 0 && dup2(told, 3) == 3)
            told = 3;
        close_range(told >= 0 ? 4 : 3, ~0u, 0);
        FileFaults system_calls;
        system_calls.before(FileCall::flock, 1, [told] {
            if (told >= 0 && write(told, "", 1) != 1)
                _exit(101);
        });
        FileOpsOverride plain(system_calls);
        _exit(static_cast<int>(report::append_block(name, OTHER_BLOCK)));
    }
    return child;
}

} // namespace

// Two pupils quit on one shared report while the disk fails the first one's
// write: the first took the file back to the length it had noted, cutting off
// the block the second had finished meanwhile. Now the second waits for the
// first, and each keeps or takes back only its own block.
TEST(ReportFile, AFailedAppendTakesBackOnlyItsOwnBytes)
{
    TempFolder folder;
    std::filesystem::path file = folder.cwd() / "numbrio.rpt";
    TempFolder::write(file, OLD);
    pid_t other = 0;
    bool other_ended_first = false;
    FileFaults faulty("numbrio.rpt");
    faulty.before(FileCall::write, 1, [&] {
        int told[2];
        ASSERT_EQ(pipe(told), 0);
        other = append_in_another_instance(file.string(), told[1]);
        close(told[1]);
        // The other instance has asked for its turn: it either appends at
        // once or waits for this one.
        char byte = 0;
        EXPECT_EQ(read(told[0], &byte, 1), 1);
        close(told[0]);
        usleep(50000);
        int status = 0;
        other_ended_first = waitpid(other, &status, WNOHANG) == other;
    });
    faulty.fill_disk_after(20);
    {
        FileOpsOverride in_place(faulty);
        EXPECT_EQ(report::append_block(file.string(), BLOCK), WriteResult::short_write);
    }
    ASSERT_GT(other, 0);
    int status = 0;
    if (!other_ended_first)
        waitpid(other, &status, 0);
    EXPECT_FALSE(other_ended_first) << "the other instance appended while this one's write was failing";
    EXPECT_EQ(TempFolder::read(file), OLD + OTHER_BLOCK);
}

// A kill at each step of the report's file calls: the report holds its old
// bytes with the block whole or not at all, a new report is whole or absent
// (never empty), and no other name is left but, at the one step a new
// report lies whole under its temporary name, that name.
TEST(ReportFile, ACrashAtAnyStepLeavesTheBlockWholeOrAbsent)
{
    struct AppendPath {
        const char* name;
        bool had_report;
        bool without_unnamed_files;
    };
    const AppendPath paths[] = {
        { "append", true, false },
        { "new report", false, false },
        { "new report, no unnamed files", false, true },
    };
    for (const AppendPath& path : paths) {
        SCOPED_TRACE(path.name);
        TempFolder folder;
        std::filesystem::path file = folder.cwd() / "numbrio.rpt";
        int names_left = 0;
        CrashRun run;
        run.prepare = [&] {
            for (const auto& entry : std::filesystem::directory_iterator(folder.cwd()))
                std::filesystem::remove(entry.path());
            if (path.had_report)
                TempFolder::write(file, OLD);
        };
        run.faults = [&](FileFaults& faults) {
            if (path.without_unnamed_files)
                faults.without_unnamed_files();
        };
        run.work = [&] { report::append_block(file.string(), BLOCK); };
        run.check = [&](int point, pid_t child) {
            std::string before = path.had_report ? OLD : "";
            if (path.had_report || std::filesystem::exists(file)) {
                std::string text = TempFolder::read(file);
                EXPECT_TRUE(text == before || text == before + BLOCK) << "holds: " << text;
            }
            std::vector<std::string> others;
            for (const auto& entry : std::filesystem::directory_iterator(folder.cwd())) {
                if (entry.path() != file)
                    others.push_back(entry.path().string());
            }
            if (others.empty())
                return;
            ++names_left;
            EXPECT_EQ(others, std::vector<std::string> { platform::temporary_name_of(file.string(), child) }) << point;
            // The next run's block, by a process of its own, clears it.
            EXPECT_EQ(report::append_block(file.string(), BLOCK), WriteResult::written);
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.cwd()), {}), 1);
        };
        int points = crash_at_each_point(run);
        EXPECT_GT(points, 3);
        if (!path.without_unnamed_files) {
            EXPECT_EQ(names_left, 0);
        }
        std::printf("[ crash points ] report, %s: %d points, a temporary name left at %d\n", path.name, points, names_left);
        ::testing::Test::RecordProperty(std::string("crash_points report ") + path.name, points);
    }
}

// Where the file system keeps no locks, a failed append takes its bytes back
// only while nothing followed them: a block another instance added after
// them stays, behind the cut one.
TEST(ReportFile, WithoutLocksAFailedAppendKeepsWhatFollowedIt)
{
    for (bool other_appends : { false, true }) {
        SCOPED_TRACE(other_appends ? "another instance appends meanwhile" : "alone");
        TempFolder folder;
        std::filesystem::path file = folder.cwd() / "numbrio.rpt";
        TempFolder::write(file, OLD);
        FileFaults faulty("numbrio.rpt");
        faulty.fail(FileCall::flock, ENOLCK, 0);
        faulty.fill_disk_after(20);
        faulty.before(FileCall::write, 2, [&] {
            if (!other_appends)
                return;
            int status = 0;
            waitpid(append_in_another_instance(file.string()), &status, 0);
        });
        {
            FileOpsOverride in_place(faulty);
            EXPECT_EQ(report::append_block(file.string(), BLOCK), WriteResult::short_write);
        }
        // The other's block starts on a line of its own after the cut one.
        EXPECT_EQ(TempFolder::read(file), other_appends ? OLD + BLOCK.substr(0, 20) + "\r\n" + OTHER_BLOCK : OLD);
    }
}
