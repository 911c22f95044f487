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
//
// Fills and straight lines are cut into the visible runs of each band of rows
// and written a run at a time; single pixels (glyphs, icons, slanted lines)
// look up the run they fall in once and reuse it for their neighbours.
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

    // Inline, since glyphs and icons come a pixel at a time.
    void set_pixel(int x, int y, Color color)
    {
        if (m_scale > 1) {
            fill_rect(Rect::from_size(x, y, 1, 1), color);
            return;
        }
        if (is_visible(x + m_origin.x, y + m_origin.y))
            m_surface.set_pixel(x + m_origin.x, y + m_origin.y, color);
    }
    void blend_pixel(int x, int y, Color color, uint8_t coverage)
    {
        if (m_scale > 1) {
            blend_square(x, y, color, coverage);
            return;
        }
        // Most of a glyph's box is empty; those pixels need no visibility test.
        if (coverage != 0 && is_visible(x + m_origin.x, y + m_origin.y))
            m_surface.blend_pixel(x + m_origin.x, y + m_origin.y, color, coverage);
    }
    void fill_rect(const Rect& rect, Color color);
    // A line that includes its start point and leaves out its end point; a
    // wider pen stamps a square of its width centred on each point.
    void draw_line(Point from, Point to, Color color, int width = 1);
    // One-pixel outline just inside rect.
    void draw_frame(const Rect& rect, Color color);
    // Every other pixel along the edges just inside rect, as a focus mark.
    void draw_dotted_frame(const Rect& rect, Color color);

private:
    // A stretch of one row, in surface coordinates, that is wholly visible or
    // wholly hidden by an excluded rectangle.
    struct Run {
        int y = 0;
        int left = 0;
        int right = 0;
        bool visible = false;
    };

    bool is_visible(int surface_x, int surface_y) const
    {
        if (!m_clip.contains({ surface_x, surface_y }))
            return false;
        if (m_excluded.empty())
            return true;
        if (surface_y != m_last_run.y || surface_x < m_last_run.left || surface_x >= m_last_run.right)
            m_last_run = run_at(surface_x, surface_y);
        return m_last_run.visible;
    }
    // A logical rectangle of the window as device pixels of the surface.
    Rect to_surface(const Rect& local_rect) const;
    // A logical pixel blended at a scale: its whole square of device pixels.
    void blend_square(int x, int y, Color color, uint8_t coverage);
    // The run that holds a point inside the clip.
    Run run_at(int surface_x, int surface_y) const;
    // The first row below y where an excluded rectangle begins or ends, so
    // that every row from y up to it has the same runs.
    int band_end(int surface_y, int bottom) const;
    void fill_visible(const Rect& surface_area, Color color);

    Surface& m_surface;
    int m_scale = 1;
    Point m_origin; // in surface (device) coordinates
    Rect m_clip; // in surface coordinates
    std::vector<Rect> m_excluded; // in surface coordinates
    mutable Run m_last_run; // empty until a pixel asks
};

} // namespace platform
