#pragma once

#include "IconImage.h"
#include "IconShape.h"

#include <string>
#include <vector>

namespace platform {

// One coat of an icon: a shape, its paint, how opaque it is and how far (in
// units) its edge is softened.
struct IconLayer {
    IconShape shape;
    IconPaint paint;
    double opacity = 1.0;
    double blur = 0.0;
};

// An icon as the coats laid one over the other, from the bottom up.
using IconDrawing = std::vector<IconLayer>;

// The drawing rasterised at a size in pixels.
IconImage render_icon(const IconDrawing& drawing, int size);

// The drawing as a scalable SVG document on the icon's grid of units.
std::string icon_svg(const IconDrawing& drawing);

} // namespace platform
