#pragma once

#include <cstdint>
#include <ctime>

namespace platform {

// Timer ticks since local midnight, about 18.2 a second.
uint32_t tick_count();
// Local date and time from the same clock.
std::tm local_time();

} // namespace platform
