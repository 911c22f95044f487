/*
 * Answers for a target with unnamed files and hard links, and measures holes from the descriptor's
 * current offset.
 */
#include "FileAbilities.h"

#include <cerrno>
#include <unistd.h>

namespace platform {

bool has_unnamed_files() { return true; }

int hard_link_error(int error) { return error; }

off_t skip_hole(int descriptor)
{
    off_t here = lseek(descriptor, 0, SEEK_CUR);
    if (here < 0)
        return 0;
    off_t data = lseek(descriptor, here, SEEK_DATA);
    // ENXIO means that no data follows; other errors count as no hole.
    if (data < 0)
        return errno == ENXIO ? -1 : 0;
    return data - here;
}

} // namespace platform
