#include "X11Errors.h"

#include <X11/Xlib.h>

#include <cstdio>

namespace platform {

namespace {

XErrorHandler s_previous = nullptr;

int on_error(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow) {
        std::fprintf(stderr, "passed over an X request (opcode %d) about window 0x%lx, which has gone\n",
            error->request_code, error->resourceid);
        return 0;
    }
    return s_previous ? s_previous(display, error) : 0;
}

} // namespace

void pass_over_errors_about_gone_windows()
{
    XErrorHandler current = XSetErrorHandler(on_error);
    if (current != on_error)
        s_previous = current;
}

} // namespace platform
