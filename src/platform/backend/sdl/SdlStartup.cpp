#include "SdlStartup.h"

#include "SdlBackend.h"

namespace platform {

static std::string& startup_error()
{
    static std::string error;
    return error;
}

std::unique_ptr<Backend> make_sdl_backend()
{
    startup_error().clear();
    std::unique_ptr<SdlBackend> backend = SdlBackend::open(startup_error());
    if (backend)
        return backend;
    if (startup_error().empty())
        startup_error() = "no video device";
    return nullptr;
}

const std::string& sdl_startup_error()
{
    return startup_error();
}

} // namespace platform
