#pragma once

#include "platform/system/FileOps.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

enum class FileCall {
    open,
    read,
    pread,
    write,
    fstat,
    stat,
    lstat,
    readlink,
    fsync,
    fchmod,
    fchown,
    ftruncate,
    fcntl,
    flock,
    close,
    rename,
    unlink,
    mkdir,
    linkat,
    list_folder,
    flistxattr,
    fgetxattr,
    fsetxattr,
    fremovexattr,
    count
};

// The system's file calls with the faults a test asks for: a call that
// fails with a given error, a disk that fills up, a file system without
// unnamed files, and a step run before a call. Only calls on paths that
// contain the watched part count and fail (an empty part watches every
// path); calls on a descriptor belong to the path it was opened from, an
// unnamed file's to its folder.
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
    // Every open of an unnamed file fails as where the file system has none.
    void without_unnamed_files() { m_no_unnamed_files = true; }
    // Runs before each watched call, with the call's kind; the step may end
    // the process, as a crash there would.
    void before_each(std::function<void(FileCall)> step) { m_before_each = std::move(step); }
    // Runs once, before the nth call of that kind from now on.
    void before(FileCall call, int nth, std::function<void()> step);

    // Watched calls of that kind so far, faults included.
    int calls(FileCall call) const { return m_calls[static_cast<size_t>(call)]; }
    // How often a path was opened (watched or not), and how often of those
    // for reading only.
    int opens_of(const std::string& path) const;
    int readings_of(const std::string& path) const;

    int open(const std::string& path, int flags, mode_t mode) override;
    ssize_t read(int descriptor, void* buffer, size_t size) override;
    ssize_t pread(int descriptor, void* buffer, size_t size, off_t offset) override;
    ssize_t write(int descriptor, const void* bytes, size_t size) override;
    int fstat(int descriptor, struct stat& status) override;
    int stat(const std::string& path, struct stat& status) override;
    int lstat(const std::string& path, struct stat& status) override;
    ssize_t readlink(const std::string& path, std::string& target) override;
    int fsync(int descriptor) override;
    int fchmod(int descriptor, mode_t mode) override;
    int fchown(int descriptor, uid_t owner, gid_t group) override;
    int ftruncate(int descriptor, off_t length) override;
    int fcntl(int descriptor, int command, int argument) override;
    int flock(int descriptor, int operation) override;
    int close(int descriptor) override;
    int rename(const std::string& from, const std::string& to) override;
    int unlink(const std::string& path) override;
    int mkdir(const std::string& path, mode_t mode) override;
    int linkat(const std::string& from, const std::string& to, int flags) override;
    int list_folder(const std::string& folder, std::vector<std::string>& names) override;
    ssize_t flistxattr(int descriptor, char* names, size_t size) override;
    ssize_t fgetxattr(int descriptor, const std::string& name, void* value, size_t size) override;
    int fsetxattr(int descriptor, const std::string& name, const void* value, size_t size) override;
    int fremovexattr(int descriptor, const std::string& name) override;

private:
    struct Fault {
        FileCall call;
        int error;
        int at_call; // 0: every call
    };
    struct Step {
        FileCall call;
        int at_call;
        std::function<void()> run;
    };

    bool is_watched(const std::string& path) const;
    bool is_watched(int descriptor) const;
    // Counts a watched call; true (with errno set) when it is to fail.
    bool counts_and_fails(FileCall call);
    // For the calls on a path, and on a descriptor.
    bool fails(FileCall call, const std::string& path) { return is_watched(path) && counts_and_fails(call); }
    bool fails(FileCall call, int descriptor) { return is_watched(descriptor) && counts_and_fails(call); }

    std::string m_watched_part;
    std::array<int, static_cast<size_t>(FileCall::count)> m_calls {};
    std::vector<Fault> m_faults;
    std::vector<Step> m_steps;
    std::function<void(FileCall)> m_before_each;
    bool m_disk_limited = false;
    size_t m_room = 0;
    bool m_no_unnamed_files = false;
    std::map<int, std::string> m_open_paths;
    std::map<std::string, int> m_opens;
    std::map<std::string, int> m_readings;
};

} // namespace platform
