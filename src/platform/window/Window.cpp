#include "Window.h"

#include "Control.h"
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
    if (m_framebuffer.width() != width || m_framebuffer.height() != height)
        m_framebuffer.resize(width, height, system_color(SystemColor::window));
    return m_framebuffer;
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
