#pragma once

#include "Surface.h"

#include <vector>

namespace platform {

// Draws into a surface in the coordinates of one window: origin is where the
// window's (0, 0) lies on the surface, and nothing lands outside the clip or
// inside an excluded rectangle (the window's children, which paint themselves).
//
// A surface may hold scale x scale device pixels for each pixel that is drawn
// on it (a high-density screen): origin, clip and every drawing call are then
// in those logical pixels, each of which fills its square of the surface, so
// lines, frames and bevels come out as whole multiples. Text and icons are
// better drawn anew at the larger size, through in_device_pixels().
class Painter {
public:
    explicit Painter(Surface& surface);
    Painter(Surface& surface, Point origin, const Rect& clip, int scale = 1);

    Surface& surface() { return m_surface; }
    int scale() const { return m_scale; }
    Point origin() const { return { m_origin.x / m_scale, m_origin.y / m_scale }; }
    // The clip in the window's own coordinates.
    Rect clip() const
    {
        return Rect { m_clip.left / m_scale, m_clip.top / m_scale, m_clip.right / m_scale, m_clip.bottom / m_scale }
            .translated(-origin().x, -origin().y);
    }
    // The same window, clip and exclusions, drawn in device pixels at scale 1:
    // a logical point (x, y) is the device square from (x, y) x scale.
    Painter in_device_pixels() const;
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
    // A logical rectangle of the window as device pixels of the surface.
    Rect to_surface(const Rect& local_rect) const;

    Surface& m_surface;
    int m_scale = 1;
    Point m_origin; // in surface (device) coordinates
    Rect m_clip; // in surface coordinates
    std::vector<Rect> m_excluded; // in surface coordinates
};

} // namespace platform
