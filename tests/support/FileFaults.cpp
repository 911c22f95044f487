/*
 * Stands between the program and the real file calls, counting those on watched paths and making
 * chosen ones fail, while the rest go on to FileOps. A path is matched by its text; a descriptor
 * is traced back through the map that open fills and close clears. Both routes meet in
 * counts_and_fails, which runs the test's steps, then looks for a fault and sets errno. Faults and
 * steps are kept by absolute call number, so they have to be set before the call they are meant
 * for.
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
    // Turns the relative nth into an absolute number: after 3 calls of the kind, nth 1 is stored
    // as 4. The 0 is kept as it is and matches whatever the count.
    m_faults.push_back({ call, error, nth == 0 ? 0 : calls(call) + nth });
}

void FileFaults::fill_disk_after(size_t room)
{
    // The flag is separate from the room because a room of 0 is a valid limit: a disk already
    // full.
    m_disk_limited = true;
    m_room = room;
}

void FileFaults::before(FileCall call, int nth, std::function<void()> step)
{
    m_steps.push_back({ call, calls(call) + nth, std::move(step) });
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
    // A descriptor that was not opened through this object has no entry, so its calls pass
    // uncounted even when the watched part is empty.
    auto found = m_open_paths.find(descriptor);
    return found != m_open_paths.end() && is_watched(found->second);
}

bool FileFaults::counts_and_fails(FileCall call)
{
    // Runs ahead of the count, so calls() inside it does not yet include this call; in a step
    // below it does.
    if (m_before_each)
        m_before_each(call);
    // Kept in a local because a step may make file calls of the same kind and move the counter on.
    int number = ++m_calls[static_cast<size_t>(call)];
    // A step must not call before() on this object: growing the list would invalidate this loop.
    for (const Step& step : m_steps) {
        if (step.call == call && step.at_call == number)
            step.run();
    }
    // Looked up after the steps, so errno is not overwritten by them. When several faults match,
    // the one added first gives the error.
    for (const Fault& fault : m_faults) {
        if (fault.call == call && (fault.at_call == 0 || fault.at_call == number)) {
            errno = fault.error;
            return true;
        }
    }
    return false;
}

int FileFaults::open(const std::string& path, int flags, mode_t mode)
{
    // Counted ahead of the watch and fault tests, so opens that fail are included.
    ++m_opens[path];
    if ((flags & O_ACCMODE) == O_RDONLY)
        ++m_readings[path];
    if (fails(FileCall::open, path))
        return -1;
    // O_TMPFILE shares a bit with O_DIRECTORY, so the whole mask is compared; otherwise opening a
    // folder would be refused too. Unwatched paths are refused as well.
    if (m_no_unnamed_files && (flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    int descriptor = FileOps::open(path, flags, mode);
    if (descriptor >= 0)
        m_open_paths[descriptor] = path;
    return descriptor;
}

ssize_t FileFaults::read(int descriptor, void* buffer, size_t size)
{
    return fails(FileCall::read, descriptor) ? -1 : FileOps::read(descriptor, buffer, size);
}

ssize_t FileFaults::pread(int descriptor, void* buffer, size_t size, off_t offset)
{
    return fails(FileCall::pread, descriptor) ? -1 : FileOps::pread(descriptor, buffer, size, offset);
}

ssize_t FileFaults::write(int descriptor, const void* bytes, size_t size)
{
    if (!is_watched(descriptor))
        return FileOps::write(descriptor, bytes, size);
    // A write failed here uses up none of the room.
    if (counts_and_fails(FileCall::write))
        return -1;
    if (!m_disk_limited)
        return FileOps::write(descriptor, bytes, size);
    if (m_room == 0) {
        errno = ENOSPC;
        return -1;
    }
    // With room 10, a write of 6 leaves 4, the next of 6 writes only 4, and the one after gets
    // ENOSPC.
    ssize_t written = FileOps::write(descriptor, bytes, std::min(size, m_room));
    // Takes off what was really written; a -1 cast to size_t would corrupt the room.
    if (written > 0)
        m_room -= static_cast<size_t>(written);
    return written;
}

int FileFaults::fstat(int descriptor, struct stat& status)
{
    return fails(FileCall::fstat, descriptor) ? -1 : FileOps::fstat(descriptor, status);
}

int FileFaults::stat(const std::string& path, struct stat& status)
{
    return fails(FileCall::stat, path) ? -1 : FileOps::stat(path, status);
}

int FileFaults::lstat(const std::string& path, struct stat& status)
{
    return fails(FileCall::lstat, path) ? -1 : FileOps::lstat(path, status);
}

ssize_t FileFaults::readlink(const std::string& path, std::string& target)
{
    return fails(FileCall::readlink, path) ? -1 : FileOps::readlink(path, target);
}

int FileFaults::fsync(int descriptor)
{
    return fails(FileCall::fsync, descriptor) ? -1 : FileOps::fsync(descriptor);
}

int FileFaults::fchmod(int descriptor, mode_t mode)
{
    return fails(FileCall::fchmod, descriptor) ? -1 : FileOps::fchmod(descriptor, mode);
}

int FileFaults::fchown(int descriptor, uid_t owner, gid_t group)
{
    return fails(FileCall::fchown, descriptor) ? -1 : FileOps::fchown(descriptor, owner, group);
}

int FileFaults::ftruncate(int descriptor, off_t length)
{
    return fails(FileCall::ftruncate, descriptor) ? -1 : FileOps::ftruncate(descriptor, length);
}

int FileFaults::fcntl(int descriptor, int command, int argument)
{
    return fails(FileCall::fcntl, descriptor) ? -1 : FileOps::fcntl(descriptor, command, argument);
}

int FileFaults::flock(int descriptor, int operation)
{
    return fails(FileCall::flock, descriptor) ? -1 : FileOps::flock(descriptor, operation);
}

int FileFaults::close(int descriptor)
{
    bool watched = is_watched(descriptor);
    // A close that fails still frees the descriptor, as the system's does;
    // a step before it sees the descriptor still open.
    bool failed = watched && counts_and_fails(FileCall::close);
    // Saved because the real close below may change errno.
    int error = errno;
    // The system reuses descriptor numbers, so a stale entry would tie a later file to this path.
    m_open_paths.erase(descriptor);
    int result = FileOps::close(descriptor);
    if (failed) {
        errno = error;
        return -1;
    }
    return result;
}

int FileFaults::rename(const std::string& from, const std::string& to)
{
    // Counts once even when both names are watched.
    if ((is_watched(from) || is_watched(to)) && counts_and_fails(FileCall::rename))
        return -1;
    return FileOps::rename(from, to);
}

int FileFaults::unlink(const std::string& path)
{
    return fails(FileCall::unlink, path) ? -1 : FileOps::unlink(path);
}

int FileFaults::mkdir(const std::string& path, mode_t mode)
{
    return fails(FileCall::mkdir, path) ? -1 : FileOps::mkdir(path, mode);
}

int FileFaults::linkat(const std::string& from, const std::string& to, int flags)
{
    // Only the new name decides; a watched source alone does not count.
    return fails(FileCall::linkat, to) ? -1 : FileOps::linkat(from, to, flags);
}

int FileFaults::list_folder(const std::string& folder, std::vector<std::string>& names)
{
    return fails(FileCall::list_folder, folder) ? -1 : FileOps::list_folder(folder, names);
}

ssize_t FileFaults::flistxattr(int descriptor, char* names, size_t size)
{
    return fails(FileCall::flistxattr, descriptor) ? -1 : FileOps::flistxattr(descriptor, names, size);
}

ssize_t FileFaults::fgetxattr(int descriptor, const std::string& name, void* value, size_t size)
{
    return fails(FileCall::fgetxattr, descriptor) ? -1 : FileOps::fgetxattr(descriptor, name, value, size);
}

int FileFaults::fsetxattr(int descriptor, const std::string& name, const void* value, size_t size)
{
    return fails(FileCall::fsetxattr, descriptor) ? -1 : FileOps::fsetxattr(descriptor, name, value, size);
}

int FileFaults::fremovexattr(int descriptor, const std::string& name)
{
    return fails(FileCall::fremovexattr, descriptor) ? -1 : FileOps::fremovexattr(descriptor, name);
}

} // namespace platform
