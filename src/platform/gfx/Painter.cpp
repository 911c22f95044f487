/*
 * Maps drawing calls from a window's logical pixels to device pixels on the surface and writes
 * just the parts that lie inside the clip and outside the excluded rectangles. Rectangles are
 * converted once and, if anything is excluded, cut into bands of rows and then into runs. Frames
 * and straight lines are built from such fills, while slanted lines and dots go pixel by pixel.
 * The clip and exclusions are held in surface coordinates, and changing either must also drop the
 * run remembered for single pixels.
 */
#include "Painter.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace platform {

Painter::Painter(Surface& surface)
    : Painter(surface, {}, surface.bounds())
{
}

// The clip is measured here from the surface's corner, whereas set_clip takes one measured from
// the origin. m_scale is declared before the origin and clip, so both are multiplied by the
// clamped value.
Painter::Painter(Surface& surface, Point origin, const Rect& clip, int scale)
    : m_surface(surface)
    , m_scale(std::max(scale, 1))
    , m_origin { origin.x * m_scale, origin.y * m_scale }
    , m_clip(Rect { clip.left * m_scale, clip.top * m_scale, clip.right * m_scale, clip.bottom * m_scale }
                 .intersected(surface.bounds()))
{
}

// Origin and clip are already in device pixels, so they pass through unchanged at scale 1. The
// exclusions are copied separately because a new painter starts with none.
Painter Painter::in_device_pixels() const
{
    Painter device(m_surface, m_origin, m_clip);
    device.m_excluded = m_excluded;
    return device;
}

Rect Painter::to_surface(const Rect& local_rect) const
{
    return Rect { local_rect.left * m_scale, local_rect.top * m_scale, local_rect.right * m_scale,
        local_rect.bottom * m_scale }
        .translated(m_origin.x, m_origin.y);
}

void Painter::blend_square(int x, int y, Color color, uint8_t coverage)
{
    // At scale 1 the copy's blend_pixel writes directly instead of coming back here.
    Painter device = in_device_pixels();
    for (int row = 0; row < m_scale; ++row)
        for (int column = 0; column < m_scale; ++column)
            device.blend_pixel(x * m_scale + column, y * m_scale + row, color, coverage);
}

void Painter::set_clip(const Rect& local_clip)
{
    m_clip = to_surface(local_clip).intersected(m_surface.bounds());
    // The remembered run may end at the old clip's edges, so the next pixel must look it up
    // afresh.
    m_last_run = {};
}

void Painter::exclude(const Rect& local_rect)
{
    // The rectangle is cut to the clip in force now. Widening the clip later does not widen the
    // exclusion, so set the clip first.
    Rect area = to_surface(local_rect).intersected(m_clip);
    if (!area.is_empty())
        m_excluded.push_back(area);
    m_last_run = {};
}

// A visible run reaches from the nearest excluded rectangle on its left to
// the nearest on its right; a hidden one is the width of the rectangle that
// hides the point, which is all of it that matters to a caller walking right.
Painter::Run Painter::run_at(int surface_x, int surface_y) const
{
    // With a clip from 0 to 50 and an exclusion from 10 to 20 on this row, x = 5 gives 0 to 10
    // visible, x = 12 gives 10 to 20 hidden and x = 30 gives 20 to 50 visible.
    Run run { surface_y, m_clip.left, m_clip.right, true };
    for (const Rect& area : m_excluded) {
        if (surface_y < area.top || surface_y >= area.bottom)
            continue;
        if (surface_x >= area.left && surface_x < area.right)
            return { surface_y, area.left, area.right, false };
        if (area.right <= surface_x)
            run.left = std::max(run.left, area.right);
        else
            run.right = std::min(run.right, area.left);
    }
    return run;
}

// For rows 0 to 20 and an exclusion from 5 to 10, the bands are 0 to 5, 5 to 10 and 10 to 20. The
// result lies below surface_y whenever bottom does, so the caller's loop moves on.
int Painter::band_end(int surface_y, int bottom) const
{
    int end = bottom;
    for (const Rect& area : m_excluded) {
        if (area.top > surface_y)
            end = std::min(end, area.top);
        else if (area.bottom > surface_y)
            end = std::min(end, area.bottom);
    }
    return end;
}

void Painter::fill_visible(const Rect& area, Color color)
{
    for (int top = area.top; top < area.bottom;) {
        int bottom = band_end(top, area.bottom);
        for (int x = area.left; x < area.right;) {
            Run run = run_at(x, top);
            // A run can reach beyond the area being filled, so it is cut at the area's right side.
            int right = std::min(run.right, area.right);
            if (run.visible)
                m_surface.fill({ x, top, right, bottom }, color);
            x = right;
        }
        top = bottom;
    }
}

void Painter::fill_rect(const Rect& rect, Color color)
{
    Rect area = to_surface(rect).intersected(m_clip);
    if (area.is_empty())
        return;
    if (m_excluded.empty())
        m_surface.fill(area, color);
    else
        fill_visible(area, color);
}

void Painter::draw_line(Point from, Point to, Color color, int width)
{
    int pen = std::max(width, 1);
    // An even pen cannot be centred and leans right and down: width 4 covers one pixel before the
    // point and two after.
    int before = (pen - 1) / 2;
    // A level or upright line is one rectangle: the squares of its points,
    // from the start up to the point before the end.
    if (from.y == to.y || from.x == to.x) {
        if (from == to)
            return;
        // Gives the lowest and highest point drawn, leaving out the end in either direction: 2 to
        // 5 covers 2 to 4, and 5 to 2 covers 3 to 5. Equal values give that single row or column.
        auto first_and_last = [](int start, int end) {
            return start < end ? std::pair { start, end - 1 } : std::pair { std::min(start, end + 1), start };
        };
        auto [left, right] = first_and_last(from.x, to.x);
        auto [top, bottom] = first_and_last(from.y, to.y);
        fill_rect({ left - before, top - before, right - before + pen, bottom - before + pen }, color);
        return;
    }
    auto plot = [&](int x, int y) {
        if (pen == 1)
            set_pixel(x, y, color);
        else
            fill_rect(Rect::from_size(x - before, y - before, pen, pen), color);
    };
    int dx = std::abs(to.x - from.x);
    int dy = -std::abs(to.y - from.y);
    int step_x = from.x < to.x ? 1 : -1;
    int step_y = from.y < to.y ? 1 : -1;
    // Bresenham's method for all directions: dy is kept negative so that one error term steers
    // both axes, and a pass may step in both. From (0,0) to (3,1) it plots (0,0), (1,0) and (2,1),
    // then stops at the end point.
    int error = dx + dy;
    int x = from.x;
    int y = from.y;
    while (x != to.x || y != to.y) {
        plot(x, y);
        int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x += step_x;
        }
        if (doubled <= dx) {
            error += dx;
            y += step_y;
        }
    }
}

void Painter::draw_frame(const Rect& rect, Color color)
{
    if (rect.is_empty())
        return;
    // The right and bottom of a rectangle lie just outside it, hence the - 1 on those two sides.
    fill_rect({ rect.left, rect.top, rect.right, rect.top + 1 }, color);
    fill_rect({ rect.left, rect.bottom - 1, rect.right, rect.bottom }, color);
    fill_rect({ rect.left, rect.top, rect.left + 1, rect.bottom }, color);
    fill_rect({ rect.right - 1, rect.top, rect.right, rect.bottom }, color);
}

void Painter::draw_dotted_frame(const Rect& rect, Color color)
{
    if (rect.is_empty())
        return;
    for (int x = rect.left; x < rect.right; ++x) {
        // Counting from the rectangle's own corner keeps the pattern the same wherever the
        // rectangle lies.
        if ((x - rect.left) % 2 == 0) {
            set_pixel(x, rect.top, color);
            set_pixel(x, rect.bottom - 1, color);
        }
    }
    for (int y = rect.top; y < rect.bottom; ++y) {
        if ((y - rect.top) % 2 == 0) {
            set_pixel(rect.left, y, color);
            set_pixel(rect.right - 1, y, color);
        }
    }
}

} // namespace platform
