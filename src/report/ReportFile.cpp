#include "platform/Api.h"
#include "report/ReportFile.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace report {

namespace {

bool disk_is_full(int error) { return error == ENOSPC || error == EDQUOT; }

WriteResult failure(int error) { return disk_is_full(error) ? WriteResult::short_write : WriteResult::write_error; }

// Whether bytes written to the file could ever be read back from it. A
// named pipe or a socket only passes them on, and could block the program.
bool takes_a_report(const struct stat& status)
{
    return !S_ISFIFO(status.st_mode) && !S_ISSOCK(status.st_mode) && !S_ISDIR(status.st_mode);
}

// An existing report is opened for appending only, so nothing in it is ever
// cut and reading it is never asked for. The open does not wait: a named
// pipe without a reader fails at once and one with a reader is turned away.
int open_report(const std::string& name)
{
    platform::FileOps& ops = platform::file_ops();
    int file = ops.open(name, O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
    if (file < 0)
        return -1;
    struct stat status {};
    if (ops.fstat(file, status) != 0 || !takes_a_report(status)) {
        ops.close(file);
        return -1;
    }
    // Writes to a file or a device may wait as they always do.
    int status_flags = ops.fcntl(file, F_GETFL, 0);
    if (status_flags == -1 || ops.fcntl(file, F_SETFL, status_flags & ~O_NONBLOCK) == -1) {
        ops.close(file);
        return -1;
    }
    return file;
}

// Every instance holds the report alone from the moment it notes the
// length to the end of its append, so that a failed append takes back its
// own bytes and never a block another instance added meanwhile. False on a
// file system that keeps no locks.
bool hold_alone(int file)
{
    while (platform::file_ops().flock(file, LOCK_EX) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

off_t length_of(int file)
{
    struct stat status {};
    if (platform::file_ops().fstat(file, status) != 0 || !S_ISREG(status.st_mode))
        return -1;
    return status.st_size;
}

// Without the lock the length is taken back only while the file holds
// just what this append put there.
void take_back(int file, off_t old_length, size_t written, bool held_alone)
{
    if (!held_alone && length_of(file) != old_length + static_cast<off_t>(written))
        return;
    if (platform::file_ops().ftruncate(file, old_length) != 0) {
        // Nothing more can be done for the file; the error is reported all the same.
    }
}

bool is_missing(const std::string& name)
{
    struct stat status {};
    return platform::file_ops().stat(name, status) != 0 && errno == ENOENT;
}

// A new report is made with its first block whole, so that a crash leaves
// no empty or cut file; one that another instance made meanwhile is added to.
std::optional<WriteResult> make_new_report(const std::string& name, const std::string& bytes)
{
    switch (platform::create_whole(name, bytes, 0644)) {
    case platform::Created::done:
        return WriteResult::written;
    case platform::Created::cannot_create:
        return WriteResult::cannot_open;
    case platform::Created::write_failed:
        return failure(errno);
    case platform::Created::exists:
        break;
    }
    return std::nullopt;
}

} // namespace

std::string date_line(int day, int month, int year, int hours, int minutes, int seconds)
{
    char line[32];
    std::snprintf(line, sizeof line, "%02d.%02d.%04d      %02d:%02d:%02d", day, month, year, hours, minutes, seconds);
    return line;
}

WriteResult append_block(const std::string& name, const std::string& bytes)
{
    if (name.empty())
        return WriteResult::cannot_open;
    if (is_missing(name)) {
        if (std::optional<WriteResult> made = make_new_report(name, bytes))
            return *made;
    }
    int file = open_report(name);
    if (file < 0)
        return WriteResult::cannot_open;
    platform::FileOps& ops = platform::file_ops();
    bool held_alone = hold_alone(file);
    off_t old_length = length_of(file);
    // A first block of an earlier run may have died under its temporary name.
    if (old_length >= 0)
        platform::remove_stale_temporaries(platform::followed_links(name));
    size_t written = 0;
    int error = platform::write_all(file, bytes, &written);
    WriteResult result = error == 0 ? WriteResult::written : failure(error);
    // Devices such as /dev/null cannot be synced, and need not be.
    if (result == WriteResult::written && ops.fsync(file) != 0 && errno != EINVAL && errno != EROFS)
        result = failure(errno);
    if (result != WriteResult::written && old_length >= 0)
        take_back(file, old_length, written, held_alone);
    // Closing lets the next instance in.
    if (ops.close(file) != 0 && result == WriteResult::written)
        result = failure(errno);
    return result;
}

} // namespace report
