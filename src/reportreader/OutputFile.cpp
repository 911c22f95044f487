/*
 * Replaces a file by filling a temporary one and renaming it. replace_file finds the real target,
 * gives the temporary its mode, and writes and syncs the bytes before the rename, so the name
 * never leads to a half-written file. On failure the temporary is removed.
 */
#include "reportreader/OutputFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace reportreader {

namespace {

bool write_all(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t count = write(descriptor, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR)
            continue;
        // A result of 0 sets no errno, so one is chosen here for the caller to report.
        if (count <= 0) {
            if (count == 0)
                errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(count));
    }
    return true;
}

std::string resolved(const std::string& name)
{
    struct stat status {};
    char target[PATH_MAX];
    if (lstat(name.c_str(), &status) == 0 && S_ISLNK(status.st_mode) && realpath(name.c_str(), target))
        return target;
    return name;
}

mode_t mode_for(const std::string& name)
{
    struct stat status {};
    if (stat(name.c_str(), &status) == 0)
        return status.st_mode & 07777;
    // The umask can only be read by setting it, so it is put back at once. A mask of 022 gives
    // 0644.
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

bool replace_file(const std::string& name, std::string_view bytes)
{
    std::string target = resolved(name);
    size_t slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    std::string leaf = slash == std::string::npos ? target : target.substr(slash + 1);
    // It lies in the target's folder because rename cannot cross file systems.
    std::string temporary = folder + "." + leaf + ".tmp-XXXXXX";
    int descriptor = mkstemp(temporary.data());
    if (descriptor < 0)
        return false;
    bool written = fchmod(descriptor, mode_for(target)) == 0 && write_all(descriptor, bytes)
        && fsync(descriptor) == 0;
    // Kept now, since close and unlink may change errno.
    int error = errno;
    if (close(descriptor) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && rename(temporary.c_str(), target.c_str()) == 0)
        return true;
    if (written)
        error = errno;
    unlink(temporary.c_str());
    errno = error;
    return false;
}

} // namespace reportreader
