#pragma once

#include "Surface.h"

#include <vector>

namespace platform {

// Draws into a surface in the coordinates of one window: origin is where the
// window's (0, 0) lies on the surface, and nothing lands outside the clip or
// inside an excluded rectangle (the window's children, which paint themselves).
class Painter {
public:
    explicit Painter(Surface& surface);
    Painter(Surface& surface, Point origin, const Rect& clip);

    Surface& surface() { return m_surface; }
    Point origin() const { return m_origin; }
    // The clip in the window's own coordinates.
    Rect clip() const { return m_clip.translated(-m_origin.x, -m_origin.y); }
    void set_clip(const Rect& local_clip);
    void exclude(const Rect& local_rect);

    void set_pixel(int x, int y, Color color);
    void blend_pixel(int x, int y, Color color, uint8_t coverage);
    void fill_rect(const Rect& rect, Color color);
    // A line that includes its start point and leaves out its end point; a
    // wider pen stamps a square of its width centred on each point.
    void draw_line(Point from, Point to, Color color, int width = 1);
    // One-pixel outline just inside rect.
    void draw_frame(const Rect& rect, Color color);
    // Every other pixel along the edges just inside rect, as a focus mark.
    void draw_dotted_frame(const Rect& rect, Color color);

private:
    bool is_visible(int surface_x, int surface_y) const;

    Surface& m_surface;
    Point m_origin;
    Rect m_clip; // in surface coordinates
    std::vector<Rect> m_excluded; // in surface coordinates
};

} // namespace platform
