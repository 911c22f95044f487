#pragma once

#include "Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct Vertex {
    double x;
    double y;
};

// An area an icon draws in, in units of the icon's 32 x 32 grid, kept as a
// description rather than as code: it tells how far a point lies from its
// edge (negative inside), where it lies, and how it is written as SVG, so
// the pictures rasterised at any size and the scalable file come from the
// same shapes.
class IconShape {
public:
    static IconShape circle(Vertex centre, double radius);
    // The distance to an ellipse is only estimated, closely enough for an
    // edge a pixel wide.
    static IconShape ellipse(Vertex centre, double radius_x, double radius_y);
    // From a to b with round ends.
    static IconShape stroke(Vertex a, Vertex b, double width);
    // From (left, top) to (right, bottom), its corners rounded by radius.
    static IconShape box(double left, double top, double right, double bottom, double radius = 0.0);
    static IconShape polygon(std::vector<Vertex> vertices);
    // Along a circle, clockwise on the screen from one angle to the other, in
    // degrees from the right-hand side, with round ends.
    static IconShape arc(Vertex centre, double radius, double from_degrees, double to_degrees, double width);
    static IconShape unite(std::vector<IconShape> parts);

    // The shape with its edge pushed out by amount (in by a negative one).
    IconShape grown(double amount) const;
    IconShape moved(double dx, double dy) const;

    double distance(double x, double y) const;

    // A rectangle outside which the distance is at least the margin.
    struct Bounds {
        double left;
        double top;
        double right;
        double bottom;
    };
    Bounds bounds(double margin) const;

    // Appends the shape as SVG elements painted with the given SVG paint (a
    // colour or a gradient's url).
    void write_svg(std::string& out, const std::string& paint) const;

private:
    enum class Kind : uint8_t {
        circle,
        ellipse,
        stroke,
        box,
        polygon,
        arc,
        unite
    };

    explicit IconShape(Kind kind)
        : m_kind(kind)
    {
    }
    double own_distance(double x, double y) const;
    Bounds own_bounds() const;
    void write_own_svg(std::string& out, const std::string& paint, double dx, double dy, double grow) const;
    void write_svg(std::string& out, const std::string& paint, double dx, double dy, double grow) const;

    Kind m_kind;
    // Circle and ellipse: centre, radii. Stroke: a, b, width. Box: left, top,
    // right, bottom, radius. Arc: centre, radius, from and to, width.
    double m_values[6] {};
    std::vector<Vertex> m_vertices;
    std::vector<IconShape> m_parts;
    // A shape moved and grown once holds both; a second move or growth wraps
    // it, so the arithmetic is done in the order the drawing asked for.
    double m_dx = 0.0;
    double m_dy = 0.0;
    double m_grow = 0.0;
    bool m_moved = false;
    bool m_grown = false;
};

// The colour of a shape at a point: one colour, a vertical gradient, or light
// falling on it from a spot (bright there, the base colour at the reach).
class IconPaint {
public:
    IconPaint(Color color)
        : m_kind(Kind::solid)
        , m_from(color)
        , m_to(color)
    {
    }
    static IconPaint vertical(Color top_color, double top, Color bottom_color, double bottom);
    static IconPaint lit(Color highlight, Color base, Vertex spot, double reach);

    Color at(double x, double y) const;

    bool is_solid() const { return m_kind == Kind::solid; }
    // The SVG value of a fill: a colour, or a reference to the gradient that
    // write_svg_gradient writes under that id.
    std::string svg_fill(const std::string& id) const;
    void write_svg_gradient(std::string& out, const std::string& id) const;

private:
    enum class Kind : uint8_t {
        solid,
        vertical,
        lit
    };

    IconPaint(Kind kind, Color from, Color to, Vertex spot, double reach)
        : m_kind(kind)
        , m_from(from)
        , m_to(to)
        , m_spot(spot)
        , m_reach(reach)
    {
    }

    Kind m_kind;
    Color m_from;
    Color m_to;
    // Vertical: x unused, y the top; reach the bottom. Lit: the spot and the reach.
    Vertex m_spot {};
    double m_reach = 1.0;
};

// Colour in SVG's notation, #rrggbb.
std::string svg_color(Color color);
// A number in SVG's notation, in as few digits as it needs.
std::string svg_number(double value);

} // namespace platform
