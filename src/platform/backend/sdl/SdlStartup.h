#pragma once

#include "platform/backend/Backend.h"

#include <memory>
#include <string>

namespace platform {

// The desktop backend, or nothing when no display can be opened; then
// sdl_startup_error() tells why, in SDL's words, for the one line the
// program prints before it gives up.
std::unique_ptr<Backend> make_sdl_backend();
const std::string& sdl_startup_error();

} // namespace platform
