#pragma once

#include <memory>
#include <string>

struct FT_StreamRec_;

namespace platform {

// The stream FreeType reads a font file through, or nullptr when the path
// names no regular file that can be read. Each target builds its own: the
// desktop's reads only the parts FreeType asks for, the browser's hands it
// the whole file in memory.
std::unique_ptr<FT_StreamRec_> open_font_stream(const std::string& path);

// The file at path opened for reading, with its size, when it is a regular
// file of a byte or more; else -1.
int open_font_file(const std::string& path, unsigned long& size);

} // namespace platform
