#include "FileSystem.h"

#include <cerrno>
#include <cstdlib>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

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

std::string home_folder()
{
    const char* home = std::getenv("HOME");
    if (home && home[0])
        return home;
    const passwd* user = getpwuid(getuid());
    return user && user->pw_dir ? user->pw_dir : "";
}

} // namespace platform
