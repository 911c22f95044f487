/*
 * Answers from one stored description how far a point lies from a shape, which rectangle can hold
 * it and which SVG elements draw it. A shape is a kind with a few numbers and, for some kinds,
 * points or nested parts. Distance and bounds wrap the untransformed own_distance and own_bounds
 * with the shape's move and growth, and recurse through the parts of a union; the SVG writer
 * instead sums moves and growths on the way down to the single shapes. Paints follow the same
 * plan, giving either a colour at a point or a matching gradient element.
 */
#include "IconShape.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

// Sections: measuring a shape, its bounds, writing it as SVG, paints.

namespace platform {

namespace {

// Degrees in one radian: multiply to get degrees, divide to get radians.
constexpr double DEGREES = 180.0 / std::numbers::pi;

// std::hypot guards against overflow that icon coordinates never reach, at
// several times the cost; this runs for every pixel of every shape.
double length(double x, double y) { return std::sqrt(x * x + y * y); }

// Projects the point onto the line through a and b, then measures to the nearest place on the
// segment. When a and b coincide, t stays 0 and the result is the distance to that point, with no
// division by zero.
double segment_distance(Vertex a, Vertex b, double x, double y)
{
    double along_x = b.x - a.x;
    double along_y = b.y - a.y;
    double length_squared = along_x * along_x + along_y * along_y;
    double t = length_squared > 0 ? ((x - a.x) * along_x + (y - a.y) * along_y) / length_squared : 0.0;
    // Past an end the nearest place is the end itself. From (0,0) to (10,0), the point (13,4)
    // gives t = 1.3, clamped to 1, and a distance of 5.
    t = std::clamp(t, 0.0, 1.0);
    return length(x - a.x - t * along_x, y - a.y - t * along_y);
}

} // namespace

// Writes up to six significant digits without trailing zeros, so 16.0 becomes 16 and a third
// becomes 0.333333. Values within 1e-9 of zero, such as the rounding residue of a cosine, are
// written as a plain 0 instead of an exponent or a negative zero.
std::string svg_number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", std::abs(value) < 1e-9 ? 0.0 : value);
    return text;
}

namespace {

std::string point(double x, double y) { return svg_number(x) + "," + svg_number(y); }

} // namespace

// --- Measuring --------------------------------------------------------------

IconShape IconShape::circle(Vertex centre, double radius)
{
    IconShape shape(Kind::circle);
    shape.m_values[0] = centre.x;
    shape.m_values[1] = centre.y;
    shape.m_values[2] = radius;
    return shape;
}

// Shares the circle's layout for the centre and first radius, and adds the second radius in slot
// 3.
IconShape IconShape::ellipse(Vertex centre, double radius_x, double radius_y)
{
    IconShape shape = circle(centre, radius_x);
    shape.m_kind = Kind::ellipse;
    shape.m_values[3] = radius_y;
    return shape;
}

// The ends are kept as vertices, which lets the bounds treat a stroke like a polygon with a
// margin; only the width goes into m_values.
IconShape IconShape::stroke(Vertex a, Vertex b, double width)
{
    IconShape shape(Kind::stroke);
    shape.m_vertices = { a, b };
    shape.m_values[0] = width;
    return shape;
}

IconShape IconShape::box(double left, double top, double right, double bottom, double radius)
{
    IconShape shape(Kind::box);
    shape.m_values[0] = left;
    shape.m_values[1] = top;
    shape.m_values[2] = right;
    shape.m_values[3] = bottom;
    shape.m_values[4] = radius;
    return shape;
}

IconShape IconShape::polygon(std::vector<Vertex> vertices)
{
    IconShape shape(Kind::polygon);
    shape.m_vertices = std::move(vertices);
    return shape;
}

// The end points are worked out once here, since distance needs them for the round ends and the
// SVG path for its start and finish. As y grows downwards, 90 degrees is below the centre: centre
// (16,16) with radius 10 gives (16,26).
IconShape IconShape::arc(Vertex centre, double radius, double from_degrees, double to_degrees, double width)
{
    IconShape shape(Kind::arc);
    shape.m_values[0] = centre.x;
    shape.m_values[1] = centre.y;
    shape.m_values[2] = radius;
    shape.m_values[3] = from_degrees;
    shape.m_values[4] = to_degrees;
    shape.m_values[5] = width;
    auto point_at = [=](double degrees) {
        return Vertex { centre.x + radius * std::cos(degrees / DEGREES), centre.y + radius * std::sin(degrees / DEGREES) };
    };
    shape.m_vertices = { point_at(from_degrees), point_at(to_degrees) };
    return shape;
}

IconShape IconShape::unite(std::vector<IconShape> parts)
{
    IconShape shape(Kind::unite);
    shape.m_parts = std::move(parts);
    return shape;
}

// A shape has room for one growth, so a second would replace the first. Wrapping the grown shape
// in a union of one part keeps both: a circle of radius 5 grown by 1 and then by 2 measures as one
// of radius 8.
IconShape IconShape::grown(double amount) const
{
    IconShape shape = m_grown ? unite({ *this }) : *this;
    shape.m_grow = amount;
    shape.m_grown = true;
    return shape;
}

// Wraps an already moved shape for the same reason as grown does, so moves of 1 and then 2 add up
// to 3.
IconShape IconShape::moved(double dx, double dy) const
{
    IconShape shape = m_moved ? unite({ *this }) : *this;
    shape.m_dx = dx;
    shape.m_dy = dy;
    shape.m_moved = true;
    return shape;
}

// The point is moved back instead of the shape being moved forward, and subtracting the growth
// shifts the zero line outwards. This way own_distance needs to know neither.
double IconShape::distance(double x, double y) const { return own_distance(x - m_dx, y - m_dy) - m_grow; }

double IconShape::own_distance(double x, double y) const
{
    const double* v = m_values;
    switch (m_kind) {
    case Kind::circle:
        return length(x - v[0], y - v[1]) - v[2];
    case Kind::ellipse: {
        double dx = x - v[0];
        double dy = y - v[1];
        // scaled is 1 on the edge, and dividing by the gradient turns its excess into units. With
        // radii 10 and 5, the point (12,0) gives scaled 1.2 and gradient 0.12, hence 1.2 * 0.2 /
        // 0.12 = 2. At the centre the gradient is 0, so the smaller radius is used. Both radii
        // must be non-zero.
        double scaled = length(dx / v[2], dy / v[3]);
        double gradient = length(dx / (v[2] * v[2]), dy / (v[3] * v[3]));
        return gradient > 0 ? scaled * (scaled - 1.0) / gradient : -std::min(v[2], v[3]);
    }
    case Kind::stroke:
        return segment_distance(m_vertices[0], m_vertices[1], x, y) - v[0] / 2;
    case Kind::box: {
        // Measures to an inner core, the box shrunk by its corner radius, and then takes the
        // radius off again, which rounds the corners. For a box from 0 to 10 with radius 2 the
        // half sizes are 3; its corner (10,10) lies 2.83 from the core and so 0.83 outside.
        double half_width = (v[2] - v[0]) / 2 - v[4];
        double half_height = (v[3] - v[1]) / 2 - v[4];
        double qx = std::abs(x - (v[0] + v[2]) / 2) - half_width;
        double qy = std::abs(y - (v[1] + v[3]) / 2) - half_height;
        double outside = length(std::max(qx, 0.0), std::max(qy, 0.0));
        // The second term counts only inside the core, where it is minus the distance to the
        // core's nearest side.
        return outside + std::min(std::max(qx, qy), 0.0) - v[4];
    }
    case Kind::polygon: {
        double nearest = 1e9;
        bool inside = false;
        // j trails i and starts at the last vertex, so the closing edge is measured too. With no
        // vertices the loop never runs and the point counts as far outside.
        for (size_t i = 0, j = m_vertices.size() - 1; i < m_vertices.size(); j = i++) {
            Vertex a = m_vertices[j];
            Vertex b = m_vertices[i];
            nearest = std::min(nearest, segment_distance(a, b, x, y));
            // Counts the edges crossed by a ray to the right; each crossing switches between
            // inside and outside. Comparing both ends with the same strict test counts a vertex on
            // the ray consistently and skips level edges, so the division never meets a zero
            // height.
            if ((b.y > y) != (a.y > y) && x < (a.x - b.x) * (y - b.y) / (a.y - b.y) + b.x)
                inside = !inside;
        }
        return inside ? -nearest : nearest;
    }
    case Kind::arc: {
        double degrees = std::atan2(y - v[1], x - v[0]) * DEGREES;
        // atan2 gives -180 to 180, so full turns are added until the angle reaches the arc's
        // start. For an arc from 200 to 300, a point straight above the centre goes from -90 to
        // 270 and lies within it. Angles are only raised, so the start is expected at -180 or
        // above.
        while (degrees < v[3])
            degrees += 360.0;
        if (degrees <= v[4])
            return std::abs(length(x - v[0], y - v[1]) - v[2]) - v[5] / 2;
        // Outside the arc's angles the nearest part is one of its ends, and measuring to that
        // point rounds the end off.
        Vertex start = m_vertices[0];
        Vertex end = m_vertices[1];
        return std::min(length(x - start.x, y - start.y), length(x - end.x, y - end.y)) - v[5] / 2;
    }
    case Kind::unite: {
        // The nearest part decides. Where parts overlap, this may understate how deep a point
        // lies, but its sign is still right. A union without parts is far from everything.
        double nearest = 1e9;
        for (const IconShape& part : m_parts)
            nearest = std::min(nearest, part.distance(x, y));
        return nearest;
    }
    }
    return 1e9;
}

// --- Bounds -----------------------------------------------------------------

IconShape::Bounds IconShape::bounds(double margin) const
{
    Bounds own = own_bounds();
    // Only outward growth widens the rectangle. A shrunk shape keeps its full bounds, which are
    // larger than needed but still hold it.
    double out = std::max(m_grow, 0.0) + margin;
    return { own.left + m_dx - out, own.top + m_dy - out, own.right + m_dx + out, own.bottom + m_dy + out };
}

IconShape::Bounds IconShape::own_bounds() const
{
    const double* v = m_values;
    switch (m_kind) {
    case Kind::circle:
        return { v[0] - v[2], v[1] - v[2], v[0] + v[2], v[1] + v[2] };
    case Kind::ellipse:
        // The estimate of the distance may fall short of the true one; a unit
        // more keeps every pixel it touches inside.
        return { v[0] - v[2] - 1, v[1] - v[3] - 1, v[0] + v[2] + 1, v[1] + v[3] + 1 };
    case Kind::box:
        return { v[0], v[1], v[2], v[3] };
    case Kind::arc: {
        // Takes the whole ring, whichever angles the arc covers; this may be roomier than the arc
        // but never cuts it.
        double reach = v[2] + v[5] / 2;
        return { v[0] - reach, v[1] - reach, v[0] + reach, v[1] + reach };
    }
    case Kind::stroke:
    case Kind::polygon: {
        double half = m_kind == Kind::stroke ? v[0] / 2 : 0.0;
        // Starts reversed so that the first vertex sets all four sides. Without vertices it stays
        // reversed and covers nothing.
        Bounds result { 1e9, 1e9, -1e9, -1e9 };
        for (Vertex vertex : m_vertices)
            result = { std::min(result.left, vertex.x - half), std::min(result.top, vertex.y - half),
                std::max(result.right, vertex.x + half), std::max(result.bottom, vertex.y + half) };
        return result;
    }
    case Kind::unite: {
        Bounds result { 1e9, 1e9, -1e9, -1e9 };
        for (const IconShape& part : m_parts) {
            // Parts are asked with no margin because bounds adds the caller's margin once, around
            // the whole union.
            Bounds each = part.bounds(0.0);
            result = { std::min(result.left, each.left), std::min(result.top, each.top),
                std::max(result.right, each.right), std::max(result.bottom, each.bottom) };
        }
        return result;
    }
    }
    return { 0, 0, 0, 0 };
}

// --- SVG ----------------------------------------------------------------------

void IconShape::write_svg(std::string& out, const std::string& paint) const { write_svg(out, paint, 0.0, 0.0, 0.0); }

// Moves and growths add up here: SVG draws each part at its final place and size.
void IconShape::write_svg(std::string& out, const std::string& paint, double dx, double dy, double grow) const
{
    dx += m_dx;
    dy += m_dy;
    grow += m_grow;
    if (m_kind != Kind::unite) {
        write_own_svg(out, paint, dx, dy, grow);
        return;
    }
    for (const IconShape& part : m_parts)
        part.write_svg(out, paint, dx, dy, grow);
}

void IconShape::write_own_svg(std::string& out, const std::string& paint, double dx, double dy, double grow) const
{
    const double* v = m_values;
    std::string fill = " fill=\"" + paint + "\"/>\n";
    // Strokes and arcs are drawn as centre lines with a pen. Callers add twice the growth because
    // the edge moves out on both sides: width 3 grown by 1 becomes 5.
    auto stroked = [&](double width) {
        return " fill=\"none\" stroke=\"" + paint + "\" stroke-width=\"" + svg_number(width) + "\" stroke-linecap=\"round\"/>\n";
    };
    switch (m_kind) {
    case Kind::circle:
        out += "<circle cx=\"" + svg_number(v[0] + dx) + "\" cy=\"" + svg_number(v[1] + dy) + "\" r=\"" + svg_number(v[2] + grow) + "\"" + fill;
        break;
    case Kind::ellipse:
        out += "<ellipse cx=\"" + svg_number(v[0] + dx) + "\" cy=\"" + svg_number(v[1] + dy) + "\" rx=\"" + svg_number(v[2] + grow)
            + "\" ry=\"" + svg_number(v[3] + grow) + "\"" + fill;
        break;
    case Kind::stroke:
        out += "<line x1=\"" + svg_number(m_vertices[0].x + dx) + "\" y1=\"" + svg_number(m_vertices[0].y + dy) + "\" x2=\""
            + svg_number(m_vertices[1].x + dx) + "\" y2=\"" + svg_number(m_vertices[1].y + dy) + "\"" + stroked(v[0] + 2 * grow);
        break;
    case Kind::box:
        // Grown or shrunk, a box keeps the core of its rounded corners; a
        // corner shrunk past its rounding is square.
        out += "<rect x=\"" + svg_number(v[0] - grow + dx) + "\" y=\"" + svg_number(v[1] - grow + dy) + "\" width=\""
            + svg_number(v[2] - v[0] + 2 * grow) + "\" height=\"" + svg_number(v[3] - v[1] + 2 * grow) + "\"";
        if (v[4] + grow > 0)
            out += " rx=\"" + svg_number(v[4] + grow) + "\"";
        out += fill;
        break;
    case Kind::polygon: {
        out += "<polygon points=\"";
        for (size_t i = 0; i < m_vertices.size(); ++i) {
            if (i > 0)
                out += ' ';
            out += point(m_vertices[i].x + dx, m_vertices[i].y + dy);
        }
        out += "\"";
        // A polygon grows by a stroke with round joins along its edge. SVG has
        // no inset of a polygon, so one shrunk is written at its own size.
        if (grow > 0)
            out += " stroke=\"" + paint + "\" stroke-width=\"" + svg_number(2 * grow) + "\" stroke-linejoin=\"round\"";
        out += fill;
        break;
    }
    case Kind::arc: {
        // Two circles of this radius pass through both ends, so a sweep of more than half a turn
        // must be flagged. Without the flag, an arc from 0 to 270 degrees would come out as the
        // short way round the other circle.
        bool large = v[4] - v[3] > 180.0;
        out += "<path d=\"M" + point(m_vertices[0].x + dx, m_vertices[0].y + dy) + " A" + svg_number(v[2]) + "," + svg_number(v[2])
            + " 0 " + (large ? "1" : "0") + " 1 " + point(m_vertices[1].x + dx, m_vertices[1].y + dy) + "\""
            + stroked(v[5] + 2 * grow);
        break;
    }
    // write_svg has already gone down to the parts, so a union has no element of its own.
    case Kind::unite:
        break;
    }
}

// --- Paints -------------------------------------------------------------------

namespace {

// Clamping the amount lets both gradients hold their end colours outside their range. The
// difference may be negative: from 200 to 100 at 0.25 gives 175.
Color mix(Color from, Color to, double amount)
{
    amount = std::clamp(amount, 0.0, 1.0);
    auto channel = [amount](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(a + (b - a) * amount)); };
    return rgb(channel(red_of(from), red_of(to)), channel(green_of(from), green_of(to)),
        channel(blue_of(from), blue_of(to)));
}

} // namespace

IconPaint IconPaint::vertical(Color top_color, double top, Color bottom_color, double bottom)
{
    // The last argument is the bottom's y, not a height, so at subtracts the top from it. With top
    // 4 and bottom 28, y = 10 gives 6 / 24 = 0.25 of the way. Top and bottom must differ.
    return IconPaint(Kind::vertical, top_color, bottom_color, { 0.0, top }, bottom);
}

IconPaint IconPaint::lit(Color highlight, Color base, Vertex spot, double reach)
{
    return IconPaint(Kind::lit, highlight, base, spot, reach);
}

Color IconPaint::at(double x, double y) const
{
    switch (m_kind) {
    case Kind::vertical:
        return mix(m_from, m_to, (y - m_spot.y) / (m_reach - m_spot.y));
    case Kind::lit:
        // The highlight is full at the spot and has given way to the base colour at the reach,
        // which must not be zero.
        return mix(m_from, m_to, length(x - m_spot.x, y - m_spot.y) / m_reach);
    case Kind::solid:
        break;
    }
    return m_from;
}

std::string svg_color(Color color)
{
    // Exactly enough for the hash, six digits and the terminator.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", red_of(color), green_of(color), blue_of(color));
    return text;
}

std::string IconPaint::svg_fill(const std::string& id) const { return is_solid() ? svg_color(m_from) : "url(#" + id + ")"; }

// Both gradients are laid in the icon's own units, as the paints are, and
// keep their end colours beyond their ends, as mix clamps.
void IconPaint::write_svg_gradient(std::string& out, const std::string& id) const
{
    // Offset 0 is the top or the spot and offset 1 the bottom or the reach, matching the amounts
    // at passes to mix. A solid paint writes nothing.
    std::string stops = "<stop offset=\"0\" stop-color=\"" + svg_color(m_from) + "\"/><stop offset=\"1\" stop-color=\""
        + svg_color(m_to) + "\"/>";
    if (m_kind == Kind::vertical)
        out += "<linearGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"" + svg_number(m_spot.y)
            + "\" x2=\"0\" y2=\"" + svg_number(m_reach) + "\">" + stops + "</linearGradient>\n";
    else if (m_kind == Kind::lit)
        out += "<radialGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" cx=\"" + svg_number(m_spot.x) + "\" cy=\""
            + svg_number(m_spot.y) + "\" r=\"" + svg_number(m_reach) + "\">" + stops + "</radialGradient>\n";
}

} // namespace platform
