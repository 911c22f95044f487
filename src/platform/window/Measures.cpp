#include "WindowApi.h"
#include "WindowInternals.h"

#include <chrono>

// What the program measures by: the metrics with the desktop's screen, the
// system font, and the time since the platform started.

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

Font::Metrics system_font_metrics()
{
    return state().system_font()->metrics();
}

uint32_t milliseconds()
{
    if (!Platform::exists())
        return 0;
    auto elapsed = std::chrono::steady_clock::now() - state().started();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

} // namespace platform
