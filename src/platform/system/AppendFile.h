#pragma once

#include <string>
#include <string_view>

#include <sys/types.h>

// Adding lines to the end of a file that other processes add to as well, so
// that each addition is whole or absent, starts on a line of its own, and
// never waits for ever on another process.
namespace platform {

// How long an addition waits for another process to let go of the file
// before it adds its bytes without waiting any longer: an instance stopped
// while it holds the file (or any process that took its lock and keeps it)
// must not make the others wait at their end for ever.
constexpr int APPEND_LOCK_WAIT_MILLISECONDS = 3000;

enum class Appended {
    done,
    cannot_open,  // no file could be opened or made there: error says why
    not_a_file,   // a named pipe, a socket: what goes in could never be read back
    write_failed, // error says why: a full disk (ENOSPC, EDQUOT), an input-output error, ...
};

struct AppendResult {
    Appended outcome = Appended::done;
    int error = 0; // the errno of the step that failed
};

// Adds bytes at the end of the file that path leads to. When nothing of that
// name exists the file is made holding them, appearing only once whole (see
// create_whole). What the file held is never cut or changed:
//
// - The processes that add to one file take turns (an exclusive flock from
//   the moment the length is noted to the end of the write); one that does
//   not let go within APPEND_LOCK_WAIT_MILLISECONDS is waited for no longer,
//   and the bytes go in with a single write to the file opened for
//   appending, which the system puts after whatever is there.
// - When the file does not end with a line end (a last line cut short by
//   hand, NUL bytes left by a power cut, or a file that may only be
//   written, whose end cannot be seen), a CR LF goes first, so that the
//   bytes start on a line of their own.
// - A write that fails takes the file back to the length it had, but only
//   while nothing follows what it wrote, so that nothing another process
//   added is ever cut.
AppendResult append_whole(const std::string& path, std::string_view bytes, mode_t new_file_mode);

} // namespace platform
