#include "AppendFile.h"

#include "AtomicFile.h"
#include "FileOps.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// Whether bytes written to the file could ever be read back from it. A
// named pipe or a socket only passes them on, and could block the program.
bool keeps_what_it_takes(const struct stat& status) { return !S_ISFIFO(status.st_mode) && !S_ISSOCK(status.st_mode); }

// An existing file is opened for appending, so that every write goes to its
// end and nothing in it can be cut; for reading too, so that its last byte
// can be seen, unless it may only be written, which is added to all the
// same. The open does not wait: a named pipe without a reader fails at once,
// and one with a reader is turned away.
AppendResult open_for_appending(const std::string& path, int& file, bool& readable)
{
    FileOps& ops = file_ops();
    constexpr int FLAGS = O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    file = ops.open(path, O_RDWR | FLAGS, 0);
    readable = file >= 0;
    if (file < 0 && errno == EACCES)
        file = ops.open(path, O_WRONLY | FLAGS, 0);
    // A socket cannot be opened at all, nor can a device without a driver.
    if (file < 0)
        return { errno == ENXIO ? Appended::not_a_file : Appended::cannot_open, errno };
    struct stat status {};
    AppendResult result;
    if (ops.fstat(file, status) != 0)
        result = { Appended::cannot_open, errno };
    else if (!keeps_what_it_takes(status))
        result = { Appended::not_a_file, 0 };
    // Writes to a file or a device may wait as they always do.
    int flags = result.outcome == Appended::done ? ops.fcntl(file, F_GETFL, 0) : 0;
    if (result.outcome == Appended::done && (flags == -1 || ops.fcntl(file, F_SETFL, flags & ~O_NONBLOCK) == -1))
        result = { Appended::cannot_open, errno };
    if (result.outcome != Appended::done) {
        ops.close(file);
        file = -1;
    }
    return result;
}

// Every process holds the file alone from the moment it notes the length to
// the end of its write, so that a failed write takes back only its own
// bytes. The wait is bounded: a process that keeps the lock (stopped, or
// holding it on purpose) is waited for no longer than a few seconds. A file
// system that keeps no locks has no turns to wait for.
void take_turn(int file)
{
    FileOps& ops = file_ops();
    Clock::time_point give_up = Clock::now() + std::chrono::milliseconds(APPEND_LOCK_WAIT_MILLISECONDS);
    std::chrono::milliseconds pause(2);
    while (ops.flock(file, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK || Clock::now() >= give_up)
            return;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
}

off_t length_of(int file)
{
    struct stat status {};
    if (file_ops().fstat(file, status) != 0 || !S_ISREG(status.st_mode))
        return -1;
    return status.st_size;
}

// What must go before the bytes so that they start on a line of their own:
// nothing after a line end, LF after a lone CR, else CR LF. The last byte is
// read through the appending descriptor itself: another one of the same
// file, closed, would let go of the lock where the system keeps flock as a
// lock of the whole process (NFS). A file whose end cannot be read gets the
// CR LF, which costs a reader no more than an empty line.
std::string_view line_start_after(int file, bool readable, off_t length)
{
    if (length <= 0)
        return "";
    char last = 0;
    bool seen = readable && file_ops().pread(file, &last, 1, length - 1) == 1;
    if (seen && last == '\n')
        return "";
    return seen && last == '\r' ? "\n" : "\r\n";
}

// Takes a failed write back, but only while the file holds just what it
// held and what this write put there: a process that waited in vain, or a
// file system without locks, may have added after it.
void take_back(int file, off_t old_length, size_t written)
{
    if (length_of(file) != old_length + static_cast<off_t>(written))
        return;
    if (file_ops().ftruncate(file, old_length) != 0) {
        // Nothing more can be done for the file; the failure is told all the same.
    }
}

bool is_missing(const std::string& path)
{
    struct stat status {};
    return file_ops().stat(path, status) != 0 && errno == ENOENT;
}

// A new file is made with the bytes whole; one that another process made
// meanwhile is added to.
bool make_new(const std::string& path, std::string_view bytes, mode_t mode, AppendResult& result)
{
    switch (create_whole(path, bytes, mode)) {
    case Created::done:
        result = {};
        return true;
    case Created::cannot_create:
        result = { Appended::cannot_open, errno };
        return true;
    case Created::write_failed:
        result = { Appended::write_failed, errno };
        return true;
    case Created::exists:
        break;
    }
    return false;
}

} // namespace

AppendResult append_whole(const std::string& path, std::string_view bytes, mode_t new_file_mode)
{
    if (path.empty())
        return { Appended::cannot_open, ENOENT };
    AppendResult result;
    if (is_missing(path) && make_new(path, bytes, new_file_mode, result))
        return result;
    int file = -1;
    bool readable = false;
    result = open_for_appending(path, file, readable);
    if (result.outcome != Appended::done)
        return result;
    FileOps& ops = file_ops();
    // Without the turn the write still goes in whole, at the end; only taking
    // it back must then mind what others added.
    take_turn(file);
    off_t old_length = length_of(file);
    // A new file of an earlier process may have died under its temporary name.
    if (old_length >= 0)
        remove_stale_temporaries(followed_links(path));
    std::string whole(line_start_after(file, readable, old_length));
    whole += bytes;
    size_t written = 0;
    if (int error = write_all(file, whole, &written))
        result = { Appended::write_failed, error };
    // Devices such as /dev/null cannot be synced, and need not be.
    else if (ops.fsync(file) != 0 && errno != EINVAL && errno != EROFS)
        result = { Appended::write_failed, errno };
    if (result.outcome != Appended::done && old_length >= 0)
        take_back(file, old_length, written);
    // Closing lets the next process in.
    if (ops.close(file) != 0 && result.outcome == Appended::done)
        result = { Appended::write_failed, errno };
    return result;
}

} // namespace platform
