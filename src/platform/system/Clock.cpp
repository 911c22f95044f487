#include "Clock.h"

#include <sys/time.h>

namespace platform {

// Read from the real-time clock rather than a steady one, so that a frozen
// or shifted test clock shows in the seed and in the report's date.
static double seconds_since_local_midnight()
{
    timeval now {};
    gettimeofday(&now, nullptr);
    time_t whole = now.tv_sec;
    std::tm local {};
    localtime_r(&whole, &local);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + static_cast<double>(now.tv_usec) / 1e6;
}

uint32_t tick_count()
{
    return static_cast<uint32_t>(seconds_since_local_midnight() * 1193182.0 / 65536.0);
}

std::tm local_time()
{
    time_t now = time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    return local;
}

} // namespace platform
