#include "WindowApi.h"
#include "WindowInternals.h"

#include <cstdio>
#include <cstdlib>

// The process's end: asked for by the program, or by the desktop's session
// ending under it.

namespace platform {

using namespace internal;

void exit_process(int code)
{
    if (Platform::exists() && state().exit_hook())
        state().exit_hook()(code);
    std::fflush(nullptr);
    std::exit(code & 0xFF);
}

void exit_process(const SessionEnd& end)
{
    if (Platform::exists() && state().exit_hook())
        state().exit_hook()(end.exit_code());
    finish_process(end);
}

void on_session_end(SessionEndHandler handler)
{
    if (!handler) {
        state().backend().set_session_end_hook(nullptr);
        return;
    }
    state().backend().set_session_end_hook([handler](const SessionEnd& end) { handler(end); });
}

} // namespace platform
