#include "SdlStartup.h"

#include "SdlBackend.h"

#include <cstdlib>

namespace platform {

static std::string& startup_error()
{
    static std::string error;
    return error;
}

std::unique_ptr<Backend> make_sdl_backend()
{
    startup_error().clear();
    // All the program's typed text is digits and keys. Without this, X's
    // input method reads the locale's whole compose table as the display
    // opens: thousands of lines parsed before the first frame, and half a
    // megabyte kept for sequences no field here takes. A table the user names
    // is still read.
    setenv("XCOMPOSEFILE", "/dev/null", 0);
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
