#include "FileOps.h"

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

FileOps system_calls;
// The one piece of state: which calls are in use. Tests swap it; the
// program never does.
FileOps* ops_in_use = &system_calls;

} // namespace

int FileOps::open(const std::string& path, int flags, mode_t mode) { return ::open(path.c_str(), flags, mode); }
ssize_t FileOps::read(int descriptor, void* buffer, size_t size) { return ::read(descriptor, buffer, size); }
ssize_t FileOps::write(int descriptor, const void* bytes, size_t size) { return ::write(descriptor, bytes, size); }
int FileOps::fstat(int descriptor, struct stat& status) { return ::fstat(descriptor, &status); }
int FileOps::fsync(int descriptor) { return ::fsync(descriptor); }
int FileOps::fchmod(int descriptor, mode_t mode) { return ::fchmod(descriptor, mode); }
int FileOps::fchown(int descriptor, uid_t owner, gid_t group) { return ::fchown(descriptor, owner, group); }
int FileOps::ftruncate(int descriptor, off_t length) { return ::ftruncate(descriptor, length); }
int FileOps::close(int descriptor) { return ::close(descriptor); }
int FileOps::rename(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()); }
int FileOps::unlink(const std::string& path) { return ::unlink(path.c_str()); }

FileOps& file_ops() { return *ops_in_use; }

FileOpsOverride::FileOpsOverride(FileOps& ops)
    : m_previous(ops_in_use)
{
    ops_in_use = &ops;
}

FileOpsOverride::~FileOpsOverride() { ops_in_use = m_previous; }

} // namespace platform
