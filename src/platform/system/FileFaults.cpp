/*
 * Stands between callers and the system's file calls so that chosen calls fail on demand. A
 * watched call is counted and compared with the planned faults; on a match it returns -1 with
 * errno set, otherwise it goes on to the FileOps base. open remembers the path of each descriptor
 * it hands out, which lets later calls on that descriptor be matched to the watched part, and
 * close forgets it.
 */
#include "FileFaults.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include <fcntl.h>

namespace platform {

FileFaults::FileFaults(std::string watched_part)
    : m_watched_part(std::move(watched_part))
{
}

void FileFaults::fail(FileCall call, int error, int nth)
{
    // The relative nth becomes an absolute call number: with 3 calls already counted, nth 1 is
    // stored as 4. Zero is kept as the mark for every call.
    m_faults.push_back({ call, error, nth == 0 ? 0 : calls(call) + nth });
}

void FileFaults::fill_disk_after(size_t room)
{
    m_disk_limited = true;
    m_room = room;
}

int FileFaults::opens_of(const std::string& path) const
{
    auto found = m_opens.find(path);
    return found == m_opens.end() ? 0 : found->second;
}

int FileFaults::readings_of(const std::string& path) const
{
    auto found = m_readings.find(path);
    return found == m_readings.end() ? 0 : found->second;
}

bool FileFaults::is_watched(const std::string& path) const
{
    return path.find(m_watched_part) != std::string::npos;
}

bool FileFaults::is_watched(int descriptor) const
{
    auto found = m_open_paths.find(descriptor);
    // A descriptor that was not opened through this object has no entry and counts as unwatched,
    // even when the watched part is empty.
    return found != m_open_paths.end() && is_watched(found->second);
}

bool FileFaults::counts_and_fails(FileCall call)
{
    // The count rises before the comparison, so the first call is number 1 and cannot be mistaken
    // for the 0 that means every call.
    int number = ++m_calls[static_cast<size_t>(call)];
    for (const Fault& fault : m_faults) {
        if (fault.call == call && (fault.at_call == 0 || fault.at_call == number)) {
            // When several faults match, the one added first gives the error.
            errno = fault.error;
            return true;
        }
    }
    return false;
}

int FileFaults::open(const std::string& path, int flags, mode_t mode)
{
    // Counted ahead of any fault, so opens that fail are included.
    ++m_opens[path];
    if ((flags & O_ACCMODE) == O_RDONLY)
        ++m_readings[path];
    if (is_watched(path) && counts_and_fails(FileCall::open))
        return -1;
    int descriptor = FileOps::open(path, flags, mode);
    if (descriptor >= 0)
        m_open_paths[descriptor] = path;
    return descriptor;
}

ssize_t FileFaults::read(int descriptor, void* buffer, size_t size)
{
    if (is_watched(descriptor) && counts_and_fails(FileCall::read))
        return -1;
    return FileOps::read(descriptor, buffer, size);
}

ssize_t FileFaults::write(int descriptor, const void* bytes, size_t size)
{
    if (!is_watched(descriptor))
        return FileOps::write(descriptor, bytes, size);
    if (counts_and_fails(FileCall::write))
        return -1;
    if (!m_disk_limited)
        return FileOps::write(descriptor, bytes, size);
    if (m_room == 0) {
        errno = ENOSPC;
        return -1;
    }
    // With room for 10 bytes, a write of 16 puts out 10 and returns 10; the next finds no room and
    // gets ENOSPC. Room shrinks by what was really written, not by what was asked.
    ssize_t written = FileOps::write(descriptor, bytes, std::min(size, m_room));
    if (written > 0)
        m_room -= static_cast<size_t>(written);
    return written;
}

int FileFaults::fstat(int descriptor, struct stat& status)
{
    if (is_watched(descriptor) && counts_and_fails(FileCall::fstat))
        return -1;
    return FileOps::fstat(descriptor, status);
}

int FileFaults::fsync(int descriptor)
{
    if (is_watched(descriptor) && counts_and_fails(FileCall::fsync))
        return -1;
    return FileOps::fsync(descriptor);
}

int FileFaults::fchmod(int descriptor, mode_t mode)
{
    if (is_watched(descriptor) && counts_and_fails(FileCall::fchmod))
        return -1;
    return FileOps::fchmod(descriptor, mode);
}

int FileFaults::fchown(int descriptor, uid_t owner, gid_t group)
{
    if (is_watched(descriptor) && counts_and_fails(FileCall::fchown))
        return -1;
    return FileOps::fchown(descriptor, owner, group);
}

int FileFaults::ftruncate(int descriptor, off_t length)
{
    if (is_watched(descriptor) && counts_and_fails(FileCall::ftruncate))
        return -1;
    return FileOps::ftruncate(descriptor, length);
}

int FileFaults::close(int descriptor)
{
    // Asked before the entry is erased, since the answer depends on it.
    bool watched = is_watched(descriptor);
    m_open_paths.erase(descriptor);
    // A close that fails still frees the descriptor, as the system's does.
    int result = FileOps::close(descriptor);
    if (watched && counts_and_fails(FileCall::close))
        return -1;
    return result;
}

int FileFaults::rename(const std::string& from, const std::string& to)
{
    // A rename counts once, even when both names are watched.
    if ((is_watched(from) || is_watched(to)) && counts_and_fails(FileCall::rename))
        return -1;
    return FileOps::rename(from, to);
}

int FileFaults::unlink(const std::string& path)
{
    if (is_watched(path) && counts_and_fails(FileCall::unlink))
        return -1;
    return FileOps::unlink(path);
}

} // namespace platform
