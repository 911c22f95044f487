#pragma once

#include <sys/types.h>

// What the file system under the program can do where the desktop's and
// the browser's differ; each target builds its own answers, and the code
// that writes and reads files asks them instead of knowing its target.
namespace platform {

// Whether a file can be made unnamed (O_TMPFILE), to be named once whole.
bool has_unnamed_files();

// What a failed hard link's error means: the browser's file system answers
// every link with EMLINK, which there means that it has no hard links
// (EOPNOTSUPP).
int hard_link_error(int error);

// Moves the descriptor's offset past a hole that starts there, to the next
// byte written, and gives how far it moved: 0 with no hole there (or no
// holes on this file system), -1 when all that is left is a hole.
off_t skip_hole(int descriptor);

} // namespace platform
