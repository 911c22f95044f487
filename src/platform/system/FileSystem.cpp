#include "FileSystem.h"

#include <cstdlib>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool file_exists(const std::string& name)
{
    struct stat status {};
    return !name.empty() && file_ops().stat(name, status) == 0 && S_ISREG(status.st_mode);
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
