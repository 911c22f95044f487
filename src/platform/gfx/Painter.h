#pragma once

#include "Surface.h"

#include <vector>

namespace platform {

// Draws into a surface in the coordinates of one window: origin is where the
// window's (0, 0) lies on the surface, and nothing lands outside the clip or
// inside an excluded rectangle (the window's children, which paint themselves).
//
// Fills and straight lines are cut into the visible runs of each band of rows
// and written a run at a time; single pixels (glyphs, icons, slanted lines)
// look up the run they fall in once and reuse it for their neighbours.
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

    // Inline, since glyphs and icons come a pixel at a time.
    void set_pixel(int x, int y, Color color)
    {
        if (is_visible(x + m_origin.x, y + m_origin.y))
            m_surface.set_pixel(x + m_origin.x, y + m_origin.y, color);
    }
    void blend_pixel(int x, int y, Color color, uint8_t coverage)
    {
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
    // The run that holds a point inside the clip.
    Run run_at(int surface_x, int surface_y) const;
    // The first row below y where an excluded rectangle begins or ends, so
    // that every row from y up to it has the same runs.
    int band_end(int surface_y, int bottom) const;
    void fill_visible(const Rect& surface_area, Color color);

    Surface& m_surface;
    Point m_origin;
    Rect m_clip; // in surface coordinates
    std::vector<Rect> m_excluded; // in surface coordinates
    mutable Run m_last_run; // empty until a pixel asks
};

} // namespace platform
