#pragma once

#include "IconImage.h"

namespace platform {

// The pictures the platform carries: the four marks of a message box and the
// program's own icon.
enum class BuiltinIcon { question, exclamation, stop, information, application };

// Each image is drawn on first use and kept for the life of the program.
const IconImage& builtin_icon(BuiltinIcon icon);

} // namespace platform
