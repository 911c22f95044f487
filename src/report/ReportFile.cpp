#include "platform/Api.h"
#include "report/ReportFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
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
int open_report(const std::string& name, off_t& old_length)
{
    platform::FileOps& ops = platform::file_ops();
    int flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    if (!platform::file_exists(name))
        flags |= O_CREAT;
    int file = ops.open(name, flags, 0644);
    if (file < 0)
        return -1;
    struct stat status {};
    if (ops.fstat(file, status) != 0 || !takes_a_report(status)) {
        ops.close(file);
        return -1;
    }
    // Writes to a file or a device may wait as they always do.
    fcntl(file, F_SETFL, fcntl(file, F_GETFL) & ~O_NONBLOCK);
    old_length = S_ISREG(status.st_mode) ? status.st_size : -1;
    return file;
}

WriteResult write_all(int file, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t count = platform::file_ops().write(file, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return failure(errno);
        if (count == 0)
            return WriteResult::short_write;
        done += static_cast<size_t>(count);
    }
    return WriteResult::written;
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
    off_t old_length = -1;
    int file = open_report(name, old_length);
    if (file < 0)
        return WriteResult::cannot_open;
    platform::FileOps& ops = platform::file_ops();
    WriteResult result = write_all(file, bytes);
    // Devices such as /dev/null cannot be synced, and need not be.
    if (result == WriteResult::written && ops.fsync(file) != 0 && errno != EINVAL && errno != EROFS)
        result = failure(errno);
    if (result != WriteResult::written && old_length >= 0)
        if (ops.ftruncate(file, old_length) != 0) {
            // Nothing more can be done for the file; the error is reported all the same.
        }
    if (ops.close(file) != 0 && result == WriteResult::written)
        result = failure(errno);
    return result;
}

} // namespace report
