#include "Painter.h"

#include <cstdlib>

namespace platform {

Painter::Painter(Surface& surface)
    : Painter(surface, {}, surface.bounds())
{
}

Painter::Painter(Surface& surface, Point origin, const Rect& clip, int scale)
    : m_surface(surface)
    , m_scale(std::max(scale, 1))
    , m_origin { origin.x * m_scale, origin.y * m_scale }
    , m_clip(Rect { clip.left * m_scale, clip.top * m_scale, clip.right * m_scale, clip.bottom * m_scale }
              .intersected(surface.bounds()))
{
}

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

void Painter::set_clip(const Rect& local_clip)
{
    m_clip = to_surface(local_clip).intersected(m_surface.bounds());
}

void Painter::exclude(const Rect& local_rect)
{
    Rect area = to_surface(local_rect).intersected(m_clip);
    if (!area.is_empty())
        m_excluded.push_back(area);
}

bool Painter::is_visible(int surface_x, int surface_y) const
{
    if (!m_clip.contains({ surface_x, surface_y }))
        return false;
    for (const Rect& area : m_excluded)
        if (area.contains({ surface_x, surface_y }))
            return false;
    return true;
}

void Painter::set_pixel(int x, int y, Color color)
{
    if (m_scale > 1) {
        fill_rect(Rect::from_size(x, y, 1, 1), color);
        return;
    }
    int sx = x + m_origin.x;
    int sy = y + m_origin.y;
    if (is_visible(sx, sy))
        m_surface.set_pixel(sx, sy, color);
}

void Painter::blend_pixel(int x, int y, Color color, uint8_t coverage)
{
    if (m_scale > 1) {
        Painter device = in_device_pixels();
        for (int row = 0; row < m_scale; ++row)
            for (int column = 0; column < m_scale; ++column)
                device.blend_pixel(x * m_scale + column, y * m_scale + row, color, coverage);
        return;
    }
    int sx = x + m_origin.x;
    int sy = y + m_origin.y;
    if (is_visible(sx, sy))
        m_surface.blend_pixel(sx, sy, color, coverage);
}

void Painter::fill_rect(const Rect& rect, Color color)
{
    Rect area = to_surface(rect).intersected(m_clip);
    if (area.is_empty())
        return;
    if (m_excluded.empty()) {
        m_surface.fill(area, color);
        return;
    }
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (is_visible(x, y))
                m_surface.set_pixel(x, y, color);
}

void Painter::draw_line(Point from, Point to, Color color, int width)
{
    auto plot = [&](int x, int y) {
        if (width <= 1) {
            set_pixel(x, y, color);
            return;
        }
        int before = (width - 1) / 2;
        fill_rect(Rect::from_size(x - before, y - before, width, width), color);
    };
    int dx = std::abs(to.x - from.x);
    int dy = -std::abs(to.y - from.y);
    int step_x = from.x < to.x ? 1 : -1;
    int step_y = from.y < to.y ? 1 : -1;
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
