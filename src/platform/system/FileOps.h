#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

namespace platform {

// The file calls that the initialisation-file writer and the report writer
// make, behind one seam, so that a test can make any of them fail as a
// damaged, full or read-only disk would, without root. Each call behaves as
// the system call of its name: -1 and errno on failure.
class FileOps {
public:
    virtual ~FileOps() = default;

    virtual int open(const std::string& path, int flags, mode_t mode);
    virtual ssize_t read(int descriptor, void* buffer, size_t size);
    virtual ssize_t pread(int descriptor, void* buffer, size_t size, off_t offset);
    virtual ssize_t write(int descriptor, const void* bytes, size_t size);
    virtual int fstat(int descriptor, struct stat& status);
    virtual int stat(const std::string& path, struct stat& status);
    virtual int lstat(const std::string& path, struct stat& status);
    // The link's text, or -1; a text longer than the buffer is an error.
    virtual ssize_t readlink(const std::string& path, std::string& target);
    virtual int fsync(int descriptor);
    virtual int fchmod(int descriptor, mode_t mode);
    virtual int fchown(int descriptor, uid_t owner, gid_t group);
    virtual int ftruncate(int descriptor, off_t length);
    virtual int fcntl(int descriptor, int command, int argument);
    virtual int flock(int descriptor, int operation);
    virtual int close(int descriptor);
    virtual int rename(const std::string& from, const std::string& to);
    virtual int unlink(const std::string& path);
    virtual int mkdir(const std::string& path, mode_t mode);
    // linkat with both folders the current one.
    virtual int linkat(const std::string& from, const std::string& to, int flags);
    // Every name in the folder but "." and "..", or -1.
    virtual int list_folder(const std::string& folder, std::vector<std::string>& names);
    // Extended attributes of an open file: the names as one run of
    // NUL-ended names, a value, a new value, a name taken away.
    virtual ssize_t flistxattr(int descriptor, char* names, size_t size);
    virtual ssize_t fgetxattr(int descriptor, const std::string& name, void* value, size_t size);
    virtual int fsetxattr(int descriptor, const std::string& name, const void* value, size_t size);
    virtual int fremovexattr(int descriptor, const std::string& name);
};

// The calls in use: the system's own unless a test has put others in place.
FileOps& file_ops();

// Puts other calls in place of the system's for as long as it lives; the
// calls that were in place before come back when it goes.
class FileOpsOverride {
public:
    explicit FileOpsOverride(FileOps& ops);
    ~FileOpsOverride();
    FileOpsOverride(const FileOpsOverride&) = delete;
    FileOpsOverride& operator=(const FileOpsOverride&) = delete;

private:
    FileOps* m_previous;
};

} // namespace platform
