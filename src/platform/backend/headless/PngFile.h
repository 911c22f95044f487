#pragma once

#include "platform/gfx/Surface.h"

#include <string>

namespace platform {

// Writes and reads 8-bit RGB PNG files of a surface.
bool write_png(const std::string& path, const Surface& surface);
bool read_png(const std::string& path, Surface& surface);

} // namespace platform
