/*
 * Keeps a window's pixels and the list of areas the backend has yet to be shown. Drawing adds
 * areas through note_drawn, which does nothing while the whole window is already marked changed.
 */
#include "Window.h"

#include "Control.h"
#include "FrameLayout.h"
#include "WindowInternals.h"
#include "WindowStyle.h"

#include "platform/gfx/SystemColors.h"

namespace platform {

Window::~Window() = default;

Surface& Window::pixels()
{
    int scale = internal::state().scale();
    int width = rect.width() * scale;
    int height = rect.height() * scale;
    // Comparing sizes on each call also makes the pixels again after release_pixels: at scale 2, a
    // 300 by 200 window gets 600 by 400.
    if (m_framebuffer.width() != width || m_framebuffer.height() != height)
        m_framebuffer.resize(width, height, system_color(SystemColor::window));
    return m_framebuffer;
}

// A few areas are kept apart, as a click's button and the card it changes;
// past that their bounds stand for them all.
static constexpr size_t MOST_DRAWN_AREAS = 8;

void Window::note_drawn(const Rect& area)
{
    if (changed || area.is_empty())
        return;
    // An area equal to its own cut with a known one lies wholly inside it and adds nothing.
    for (const Rect& known : drawn)
        if (known.intersected(area) == area)
            return;
    if (drawn.size() < MOST_DRAWN_AREAS) {
        drawn.push_back(area);
        return;
    }
    // The ninth area joins the eight kept, and one rectangle around all nine replaces them.
    Rect bounds = area;
    for (const Rect& known : drawn)
        bounds = bounds.united(known);
    drawn.assign(1, bounds);
}

void Window::note_frame_changed()
{
    Rect inside = FrameLayout::inner(*this);
    int width = rect.width();
    int height = rect.height();
    // Four strips around the inner area, in outer coordinates: top and bottom at full width, then
    // the sides between them.
    note_drawn({ 0, 0, width, inside.top });
    note_drawn({ 0, inside.bottom, width, height });
    note_drawn({ 0, inside.top, inside.left, inside.bottom });
    note_drawn({ inside.right, inside.top, width, inside.bottom });
}

void Window::release_pixels()
{
    m_framebuffer = Surface();
}

bool Window::is_child() const
{
    return (style & style::CHILD) != 0;
}

bool Window::is_visible_flag() const
{
    return (style & style::VISIBLE) != 0;
}

bool Window::is_enabled() const
{
    return (style & style::DISABLED) == 0;
}

bool Window::has_caption() const
{
    return (style & style::CAPTION) != 0;
}

} // namespace platform
