#pragma once

#include "platform/system/FileOps.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace platform {

enum class FileCall {
    open,
    read,
    write,
    fstat,
    fsync,
    fchmod,
    fchown,
    ftruncate,
    close,
    rename,
    unlink
};

// The system's file calls with the faults a test asks for: a call that
// fails with a given error, and a disk that fills up. Only calls on paths
// that contain the watched part count and fail (an empty part watches
// every path); calls on a descriptor belong to the path it was opened from.
// Put it in place with a FileOpsOverride.
class FileFaults : public FileOps {
public:
    explicit FileFaults(std::string watched_part = "");

    // The nth call of that kind from now on (1 the next one) fails with
    // error; with nth 0, every call from now on does.
    void fail(FileCall call, int error, int nth = 1);
    // The disk takes this many more bytes: a write that goes past them
    // writes what fits, and the writes after it fail with ENOSPC.
    void fill_disk_after(size_t room);

    // Watched calls of that kind so far, faults included.
    int calls(FileCall call) const { return m_calls[static_cast<size_t>(call)]; }
    // How often a path was opened (watched or not), and how often of those
    // for reading only.
    int opens_of(const std::string& path) const;
    int readings_of(const std::string& path) const;

    int open(const std::string& path, int flags, mode_t mode) override;
    ssize_t read(int descriptor, void* buffer, size_t size) override;
    ssize_t write(int descriptor, const void* bytes, size_t size) override;
    int fstat(int descriptor, struct stat& status) override;
    int fsync(int descriptor) override;
    int fchmod(int descriptor, mode_t mode) override;
    int fchown(int descriptor, uid_t owner, gid_t group) override;
    int ftruncate(int descriptor, off_t length) override;
    int close(int descriptor) override;
    int rename(const std::string& from, const std::string& to) override;
    int unlink(const std::string& path) override;

private:
    struct Fault {
        FileCall call;
        int error;
        int at_call; // 0: every call
    };

    bool is_watched(const std::string& path) const;
    bool is_watched(int descriptor) const;
    // Counts a watched call; true (with errno set) when it is to fail.
    bool counts_and_fails(FileCall call);

    std::string m_watched_part;
    std::array<int, 11> m_calls {};
    std::vector<Fault> m_faults;
    bool m_disk_limited = false;
    size_t m_room = 0;
    std::map<int, std::string> m_open_paths;
    std::map<std::string, int> m_opens;
    std::map<std::string, int> m_readings;
};

} // namespace platform
