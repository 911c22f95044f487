/*
 * Hands each window message to the control attached to the window, or to default handling when
 * there is none, and wraps painting in begin_paint and end_paint.
 */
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
    if (Control* control = control_behind(window))
        return control->handle_message(message, wparam, lparam);
    return default_window_proc(window, message, wparam, lparam);
}

} // namespace platform
