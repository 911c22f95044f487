/*
 * Passes file calls on to the system through an object that can be exchanged while the program
 * runs. Callers reach it through file_ops(), which follows one shared pointer, and FileOpsOverride
 * redirects that pointer for its own lifetime. Most methods hand over their arguments and the
 * result unchanged, errno included. Reading a link and listing a folder do more, since the
 * system's calls leave the text's end and the cause of a stop for the caller to work out.
 */
#include "FileOps.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#ifndef __EMSCRIPTEN__
#include <sys/xattr.h>
#endif
#include <unistd.h>

namespace platform {

namespace {

FileOps system_calls;
// The one piece of state: which calls are in use. Tests swap it; the
// program never does.
FileOps* ops_in_use = &system_calls;

} // namespace

// The mode matters only when the flags can create a file.
int FileOps::open(const std::string& path, int flags, mode_t mode) { return ::open(path.c_str(), flags, mode); }
ssize_t FileOps::read(int descriptor, void* buffer, size_t size) { return ::read(descriptor, buffer, size); }
ssize_t FileOps::pread(int descriptor, void* buffer, size_t size, off_t offset)
{
    return ::pread(descriptor, buffer, size, offset);
}
// One call, one attempt: a short count or EINTR goes back to the caller, who has to go on from
// there.
ssize_t FileOps::write(int descriptor, const void* bytes, size_t size) { return ::write(descriptor, bytes, size); }
int FileOps::fstat(int descriptor, struct stat& status) { return ::fstat(descriptor, &status); }
int FileOps::stat(const std::string& path, struct stat& status) { return ::stat(path.c_str(), &status); }
int FileOps::lstat(const std::string& path, struct stat& status) { return ::lstat(path.c_str(), &status); }
int FileOps::fsync(int descriptor) { return ::fsync(descriptor); }
int FileOps::fchmod(int descriptor, mode_t mode) { return ::fchmod(descriptor, mode); }
int FileOps::fchown(int descriptor, uid_t owner, gid_t group) { return ::fchown(descriptor, owner, group); }
int FileOps::ftruncate(int descriptor, off_t length) { return ::ftruncate(descriptor, length); }
int FileOps::fcntl(int descriptor, int command, int argument) { return ::fcntl(descriptor, command, argument); }
int FileOps::flock(int descriptor, int operation) { return ::flock(descriptor, operation); }
int FileOps::close(int descriptor) { return ::close(descriptor); }
int FileOps::rename(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()); }
int FileOps::unlink(const std::string& path) { return ::unlink(path.c_str()); }
int FileOps::mkdir(const std::string& path, mode_t mode) { return ::mkdir(path.c_str(), mode); }

// The target is changed only on success.
ssize_t FileOps::readlink(const std::string& path, std::string& target)
{
    char text[PATH_MAX];
    ssize_t count = ::readlink(path.c_str(), text, sizeof text);
    if (count < 0)
        return -1;
    // The system cuts a long text without an error, so a full buffer cannot be told from a cut
    // one. With a PATH_MAX of 4096, a text of 4095 bytes is taken and one of 4096 is refused.
    if (static_cast<size_t>(count) == sizeof text) {
        errno = ENAMETOOLONG;
        return -1;
    }
    // The system's call adds no ending NUL, so the count alone says where the text stops.
    target.assign(text, static_cast<size_t>(count));
    return count;
}

int FileOps::linkat(const std::string& from, const std::string& to, int flags)
{
    return ::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags);
}

// When the folder cannot be opened, names keeps what it held; when reading stops part way, it
// holds the entries read so far.
int FileOps::list_folder(const std::string& folder, std::vector<std::string>& names)
{
    DIR* listing = ::opendir(folder.c_str());
    if (!listing)
        return -1;
    names.clear();
    // A null from readdir means either the end or a failure, and only errno tells them apart, so
    // it has to be zero beforehand.
    errno = 0;
    while (const dirent* entry = ::readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    // Kept aside because closedir may set errno itself.
    int error = errno;
    ::closedir(listing);
    errno = error;
    return error == 0 ? 0 : -1;
}

// The browser's file system keeps no extended attributes, and its C library
// has no calls for them.
// clang-format off
#ifdef __EMSCRIPTEN__
ssize_t FileOps::flistxattr(int, char*, size_t) { return errno = ENOTSUP, -1; }
// The comma sets errno first and then yields -1, as a failing system call would.
ssize_t FileOps::fgetxattr(int, const std::string&, void*, size_t) { return errno = ENOTSUP, -1; }
int FileOps::fsetxattr(int, const std::string&, const void*, size_t) { return errno = ENOTSUP, -1; }
int FileOps::fremovexattr(int, const std::string&) { return errno = ENOTSUP, -1; }
#else
// A size of 0 asks only how many bytes the names need.
ssize_t FileOps::flistxattr(int descriptor, char* names, size_t size) { return ::flistxattr(descriptor, names, size); }

ssize_t FileOps::fgetxattr(int descriptor, const std::string& name, void* value, size_t size)
{
    return ::fgetxattr(descriptor, name.c_str(), value, size);
}

int FileOps::fsetxattr(int descriptor, const std::string& name, const void* value, size_t size)
{
    // With flags 0 the attribute is created if absent and replaced if present.
    return ::fsetxattr(descriptor, name.c_str(), value, size, 0);
}

int FileOps::fremovexattr(int descriptor, const std::string& name) { return ::fremovexattr(descriptor, name.c_str()); }
#endif
// clang-format on

FileOps& file_ops() { return *ops_in_use; }

// Only the address is kept, so ops has to outlive this object. The pointer is changed without a
// lock.
FileOpsOverride::FileOpsOverride(FileOps& ops)
    : m_previous(ops_in_use)
{
    ops_in_use = &ops;
}

// Nested overrides have to end in reverse order: with B placed over A, ending B brings A back, and
// ending A then restores what was there before.
FileOpsOverride::~FileOpsOverride() { ops_in_use = m_previous; }

} // namespace platform
