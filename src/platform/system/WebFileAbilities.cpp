#include "FileAbilities.h"

#include <cerrno>

namespace platform {

// The browser's file system has no unnamed files, nor hard links to name one.
bool has_unnamed_files() { return false; }

int hard_link_error(int error) { return error == EMLINK ? EOPNOTSUPP : error; }

// It keeps no holes, and its C library knows no SEEK_DATA.
off_t skip_hole(int) { return 0; }

} // namespace platform
