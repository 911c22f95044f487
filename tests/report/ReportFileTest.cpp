#include "support/FileFaults.h"
#include "report/ReportFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <functional>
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
// opening it for reading and writing failed, which emptied it.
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
    EXPECT_EQ(TempFolder::read(file), OLD + BLOCK);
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
        { "open", [](FileFaults& f) { f.fail(FileCall::open, EACCES); }, WriteResult::cannot_open },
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
