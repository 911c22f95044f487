#include "platform/Api.h"
#include "report/ReportFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace report {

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
    bool exists = platform::file_exists(name);
    int file = exists ? open(name.c_str(), O_RDWR | O_APPEND) : -1;
    if (file < 0)
        file = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0)
        return WriteResult::cannot_open;
    off_t old_length = lseek(file, 0, SEEK_END);
    WriteResult result = WriteResult::written;
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t count = write(file, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            result = errno == ENOSPC ? WriteResult::short_write : WriteResult::write_error;
            break;
        }
        if (count == 0) {
            result = WriteResult::short_write;
            break;
        }
        done += static_cast<size_t>(count);
    }
    if (result == WriteResult::written && fsync(file) != 0 && errno != EINVAL && errno != EROFS)
        result = errno == ENOSPC ? WriteResult::short_write : WriteResult::write_error;
    if (result != WriteResult::written && old_length >= 0)
        if (ftruncate(file, old_length) != 0) {
            // Nothing more can be done for the file; the error is reported all the same.
        }
    if (close(file) != 0 && result == WriteResult::written)
        result = errno == ENOSPC ? WriteResult::short_write : WriteResult::write_error;
    return result;
}

} // namespace report
