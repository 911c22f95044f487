#pragma once

#include "platform/backend/Backend.h"

#include <memory>
#include <string>

namespace platform {

// Why no display could be opened, for the one line the program prints
// before it gives up: in its own words where it can tell, else SDL's.
struct StartupFailure {
    enum class Why : uint8_t {
        none,
        no_display_named,      // neither DISPLAY nor WAYLAND_DISPLAY is set
        display_not_answering, // DISPLAY names a display that cannot be reached
        other,                 // the display answers; SDL says what else failed
    };
    Why why = Why::none;
    std::string display; // the display named, if any
    std::string detail;  // SDL's words, in English
};

// The desktop backend, or nothing when no display can be opened; then
// sdl_startup_failure() tells why and sdl_startup_error() in SDL's words.
std::unique_ptr<Backend> make_sdl_backend();
const StartupFailure& sdl_startup_failure();
const std::string& sdl_startup_error();

} // namespace platform
