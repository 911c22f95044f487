#include "FileAbilities.h"

#include <cerrno>
#include <unistd.h>

namespace platform {

bool has_unnamed_files() { return true; }

int hard_link_error(int error) { return error; }

bool only_hole_left(int descriptor)
{
    off_t here = lseek(descriptor, 0, SEEK_CUR);
    return here >= 0 && lseek(descriptor, here, SEEK_DATA) < 0 && errno == ENXIO;
}

} // namespace platform
