#pragma once

#include <string>

// The report file's own operations: the block of one run made as bytes, and
// added to the end of the file in one write.
namespace report {

// The first line of a block: "dd.mm.yyyy      hh:mm:ss", 24 characters.
std::string date_line(int day, int month, int year, int hours, int minutes, int seconds);

enum class WriteResult {
    written,
    cannot_open,
    write_error,
    short_write
};

// Appends bytes to the file, creating it with them when nothing of that
// name exists (a file that appears only once whole); what the file held is
// never cut. A named pipe or a socket is no
// report file and cannot be opened. A failed write takes the file back to
// the length it had, so that a block is either wholly in the file or not at
// all; instances that append to one report at once take turns, so that
// what one takes back is only its own.
WriteResult append_block(const std::string& name, const std::string& bytes);

} // namespace report
