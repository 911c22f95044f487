/*
 * Formats a block's date line and hands finished bytes to platform::append_whole, boiling its
 * outcome down to a WriteResult plus an error number.
 */
#include "platform/Api.h"
#include "report/ReportFile.h"

#include <cerrno>
#include <cstdio>

namespace report {

std::string date_line(int day, int month, int year, int hours, int minutes, int seconds)
{
    char line[32];
    std::snprintf(line, sizeof line, "%02d.%02d.%04d      %02d:%02d:%02d", day, month, year, hours, minutes, seconds);
    return line;
}

WriteResult append_block(const std::string& name, const std::string& bytes, int* why)
{
    platform::AppendResult appended = platform::append_whole(name, bytes, 0644);
    // Set before the outcomes merge: not_a_file and cannot_open both return cannot_open below, so
    // only this value tells them apart.
    if (why)
        *why = appended.outcome == platform::Appended::not_a_file ? NOT_A_FILE : appended.error;
    switch (appended.outcome) {
    case platform::Appended::done:
        return WriteResult::written;
    case platform::Appended::cannot_open:
    case platform::Appended::not_a_file:
        return WriteResult::cannot_open;
    case platform::Appended::write_failed:
        break;
    }
    // A used-up quota (EDQUOT) counts as a full disk, like ENOSPC; another error, such as EIO,
    // gives write_error.
    bool disk_full = appended.error == ENOSPC || appended.error == EDQUOT;
    return disk_full ? WriteResult::short_write : WriteResult::write_error;
}

} // namespace report
