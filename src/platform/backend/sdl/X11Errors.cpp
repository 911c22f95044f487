/*
 * Installs two process-wide Xlib hooks, one for protocol errors and one for a broken connection,
 * whose state is kept in statics because Xlib passes the hooks no data of ours.
 */
#include "X11Errors.h"

#include <X11/Xlib.h>

#include <pthread.h>
#include <unistd.h>

#include <cstdio>

namespace platform {

namespace {

XErrorHandler s_previous = nullptr;

int on_error(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        std::fprintf(stderr, "passed over an X request (opcode %d) about window 0x%lx, which has gone\n",
            error->request_code, error->resourceid);
        return 0;
    }
    return s_previous ? s_previous(display, error) : 0;
}

void (*s_lost_handler)(void*) = nullptr;
void* s_lost_data = nullptr;
pthread_t s_display_thread;

int on_broken_connection(Display*)
{
    // pause returns after each handled signal, hence the loop.
    if (s_lost_handler && !pthread_equal(pthread_self(), s_display_thread))
        for (;;)
            pause();
    if (s_lost_handler)
        s_lost_handler(s_lost_data);
    // Reached if the handler returns; it skips exit handlers, which might use the display.
    _exit(1);
}

} // namespace

void pass_over_errors_about_gone_windows()
{
    XErrorHandler current = XSetErrorHandler(on_error);
    // On a second call the current handler is on_error itself; saving it would make it call itself
    // endlessly.
    if (current != on_error)
        s_previous = current;
}

void on_display_lost(void (*handler)(void* data), void* data)
{
    s_lost_handler = handler;
    s_lost_data = data;
    s_display_thread = pthread_self();
    XSetIOErrorHandler(handler ? on_broken_connection : nullptr);
}

} // namespace platform
