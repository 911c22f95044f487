#include "Window.h"

#include "Control.h"
#include "WindowStyle.h"

namespace platform {

Window::~Window() = default;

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
