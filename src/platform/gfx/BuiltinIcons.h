#pragma once

#include "IconDrawing.h"
#include "IconImage.h"

namespace platform {

// The pictures the platform carries: the four marks of a message box and the
// program's own icon.
enum class BuiltinIcon {
    question,
    exclamation,
    stop,
    information,
    application
};

// Each image is drawn from its shapes when first asked for at a size (in
// pixels, IconImage::SIZE being the icon's own) and kept for the life of the
// program.
const IconImage& builtin_icon(BuiltinIcon icon, int size = IconImage::SIZE);

// The shapes an icon is drawn from, for writing it out at other sizes and as SVG.
IconDrawing builtin_icon_drawing(BuiltinIcon icon);

} // namespace platform
