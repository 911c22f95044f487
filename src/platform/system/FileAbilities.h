#pragma once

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

// Whether all that is left of the file from the descriptor's offset on is
// a hole, which holds no byte written.
bool only_hole_left(int descriptor);

} // namespace platform
