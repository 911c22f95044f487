/*
 * Answers the program's questions about its machine. Sizes and colours come from fixed tables, the
 * same on every backend, while the screen size, beeps and clipboard go to the backend held in
 * state(). Ticks and dates follow the local wall clock; elapsed milliseconds follow a steady one.
 * The calls that reach the backend use state() unchecked, so the platform must exist by then;
 * milliseconds() and exit_process() check for it themselves.
 */
#include "Api.h"
#include "WindowInternals.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/time.h>

namespace platform {

using namespace internal;

int system_metric(int which)
{
    switch (which) {
    case metric::BORDER:
        return 1;
    case metric::CAPTION:
        return 20;
    case metric::MENU_BAR:
        return 20;
    case metric::DIALOG_FRAME:
        return 4;
    case metric::ICON_WIDTH:
    case metric::ICON_HEIGHT:
        return 32;
    case metric::SCREEN_WIDTH:
        return state().backend().screen_width();
    case metric::SCREEN_HEIGHT:
        return state().backend().screen_height();
    default:
        return 0;
    }
}

Color system_color(SystemColor which)
{
    switch (which) {
    case SystemColor::window:
    case SystemColor::button_highlight:
    case SystemColor::highlight_text:
    case SystemColor::caption_text:
        return rgb(255, 255, 255);
    case SystemColor::window_text:
    case SystemColor::button_text:
    case SystemColor::menu_text:
    case SystemColor::frame:
        return rgb(0, 0, 0);
    case SystemColor::button_face:
    case SystemColor::menu:
    case SystemColor::inactive_caption_text:
        return rgb(192, 192, 192);
    case SystemColor::button_shadow:
    case SystemColor::gray_text:
    case SystemColor::inactive_caption:
        return rgb(128, 128, 128);
    case SystemColor::button_dark_shadow:
        return rgb(0, 0, 0);
    case SystemColor::highlight:
    case SystemColor::active_caption:
        return rgb(0, 0, 128);
    case SystemColor::desktop:
        return rgb(0, 128, 128);
    }
    // A value that no case names ends here as 0.
    return 0;
}

void MessageBeep(uint16_t kind)
{
    state().backend().beep(kind);
}

// Read from the real-time clock rather than a steady one, so that a frozen
// or shifted test clock shows in the seed and in the report's date.
static double seconds_since_local_midnight()
{
    timeval now {};
    gettimeofday(&now, nullptr);
    time_t whole = now.tv_sec;
    std::tm local {};
    localtime_r(&whole, &local);
    // At 01:30:15.5 this is 3600 + 1800 + 15 + 0.5 = 5415.5.
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + static_cast<double>(now.tv_usec) / 1e6;
}

uint32_t tick_count()
{
    // About 18.2 ticks a second, cut to a whole number: 01:00:00 gives 65543. The count starts
    // again from 0 at local midnight.
    return static_cast<uint32_t>(seconds_since_local_midnight() * 1193182.0 / 65536.0);
}

std::tm local_time()
{
    time_t now = time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    return local;
}

uint32_t milliseconds()
{
    if (!Platform::exists())
        return 0;
    // Changes to the wall clock don't touch this count. The 32-bit result wraps to 0 after about
    // 49.7 days.
    auto elapsed = std::chrono::steady_clock::now() - state().started();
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
    // The hook gets the whole code and may end the process itself; if it returns, the exit below
    // still happens.
    if (Platform::exists() && state().exit_hook())
        state().exit_hook()(code);
    std::fflush(nullptr);
    // Only the low eight bits reach the parent: 256 becomes 0 and -1 becomes 255.
    std::exit(code & 0xFF);
}

} // namespace platform
