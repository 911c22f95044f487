/*
 * Tells whether a name leads, through links too, to a regular file.
 */
#include "FileSystem.h"

#include <sys/stat.h>

namespace platform {

bool file_exists(const std::string& name)
{
    struct stat status {};
    return !name.empty() && file_ops().stat(name, status) == 0 && S_ISREG(status.st_mode);
}

} // namespace platform
