#include "ControlClass.h"

namespace platform {

Param Control::paint_message()
{
    Rect painted;
    Handle context = begin_paint(m_window, painted);
    paint(context);
    end_paint(m_window);
    return 0;
}

Param control_procedure(Handle window, uint16_t message, uint16_t wparam, Param lparam)
{
    Window* target = internal::find_window(window);
    if (target && target->control)
        return target->control->handle_message(message, wparam, lparam);
    return default_window_proc(window, message, wparam, lparam);
}

} // namespace platform
