#include "FileSystem.h"

#include <cerrno>
#include <sys/stat.h>

namespace platform {

bool file_exists(const std::string& name)
{
    if (name.empty())
        return false;
    FileOps& ops = file_ops();
    struct stat status {};
    if (ops.stat(name, status) == 0)
        return S_ISREG(status.st_mode);
    // A link whose target is still to be made names the file that a write
    // through it makes.
    return errno == ENOENT && ops.lstat(name, status) == 0 && S_ISLNK(status.st_mode);
}

} // namespace platform
