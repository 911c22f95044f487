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

// Why an append failed, where no error number of the system says it: the
// name is a named pipe or a socket, which is no report file.
constexpr int NOT_A_FILE = -1;

// Appends bytes to the file, creating it with them when nothing of that
// name exists (a file that appears only once whole); what the file held is
// never cut. The block starts on a line of its own, also after a damaged
// last line. A named pipe or a socket is no report file and cannot be
// opened. A failed write takes the file back to the length it had, so that
// a block is either wholly in the file or not at all; instances that append
// to one report at once take turns, and one that keeps its turn is waited
// for a few seconds only (see platform::append_whole). When it fails, why
// gets the system's error number (or NOT_A_FILE).
WriteResult append_block(const std::string& name, const std::string& bytes, int* why = nullptr);

} // namespace report
