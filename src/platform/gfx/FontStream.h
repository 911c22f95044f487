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

} // namespace platform
