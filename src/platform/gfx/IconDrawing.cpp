#include "IconDrawing.h"

#include <cmath>
#include <numbers>

namespace platform {

IconImage render_icon(const IconDrawing& drawing, int size)
{
    IconImage image(size);
    for (const IconLayer& layer : drawing)
        image.fill(layer.shape, layer.paint, layer.opacity, layer.blur);
    return image;
}

// Each coat is a group, so that the parts of a shape that overlap are
// covered once, as the rasteriser covers their union. A softened edge
// becomes a Gaussian blur whose slope at the edge matches the rasteriser's
// straight ramp across the blur's width.
std::string icon_svg(const IconDrawing& drawing)
{
    std::string size = std::to_string(IconImage::SIZE);
    std::string definitions;
    std::string coats;
    int gradients = 0;
    int blurs = 0;
    for (const IconLayer& layer : drawing) {
        std::string paint_id = "paint" + std::to_string(gradients);
        if (!layer.paint.is_solid()) {
            layer.paint.write_svg_gradient(definitions, paint_id);
            ++gradients;
        }
        coats += "<g";
        if (layer.opacity < 1.0)
            coats += " opacity=\"" + svg_number(layer.opacity) + "\"";
        if (layer.blur > 0.0) {
            std::string blur_id = "blur" + std::to_string(blurs++);
            double deviation = layer.blur / std::sqrt(2.0 * std::numbers::pi);
            definitions += "<filter id=\"" + blur_id
                + "\" filterUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"" + size
                + "\" height=\"" + size + "\"><feGaussianBlur stdDeviation=\"" + svg_number(deviation) + "\"/></filter>\n";
            coats += " filter=\"url(#" + blur_id + ")\"";
        }
        coats += ">\n";
        layer.shape.write_svg(coats, layer.paint.svg_fill(paint_id));
        coats += "</g>\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + size
        + "\" height=\"" + size + "\" viewBox=\"0 0 " + size + " " + size + "\">\n<defs>\n" + definitions + "</defs>\n"
        + coats + "</svg>\n";
}

} // namespace platform
