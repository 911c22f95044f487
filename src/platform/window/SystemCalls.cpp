/*
 * Answers questions about the machine and ends the process, mostly by passing each call on to the
 * current Platform's backend, font or queue. Only the clock and the exit calls ask first whether a
 * Platform exists, so the others need one to be running.
 */
#include "InputRouter.h"
#include "WindowApi.h"
#include "WindowInternals.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace platform {

using namespace internal;

int system_metric(int which)
{
    switch (which) {
    case metric::SCREEN_WIDTH:
        return state().backend().screen_width();
    case metric::SCREEN_HEIGHT:
        return state().backend().screen_height();
    default:
        return fixed_metric(which);
    }
}

void message_beep(uint16_t kind)
{
    state().backend().beep(kind);
}

Font::Metrics system_font_metrics()
{
    return state().system_font()->metrics();
}

void discard_typed_keys()
{
    state().queue().discard_keys();
}

uint16_t mouse_buttons()
{
    return InputRouter::buttons();
}

uint32_t milliseconds()
{
    if (!Platform::exists())
        return 0;
    auto elapsed = std::chrono::steady_clock::now() - state().started();
    // The count is cut to 32 bits, so it starts again from 0 after about 49.7 days.
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

std::string clipboard_text()
{
    return state().backend().clipboard_text();
}

void set_clipboard_text(const std::string& text)
{
    state().backend().set_clipboard_text(text);
}

void exit_process(int code)
{
    // A hook that returns does not stop the end: control goes on to the flush and the exit below.
    if (Platform::exists() && state().exit_hook())
        state().exit_hook()(code);
    std::fflush(nullptr);
    // Only the low eight bits are kept, so -1 ends as 255.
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
