#include "SdlStartup.h"

#include "SdlBackend.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace platform {

static StartupFailure& startup_failure()
{
    static StartupFailure failure;
    return failure;
}

// Only once SDL has given up: a display that does not answer is told apart
// from one that answers and fails in some other way.
static StartupFailure failure_of(std::string sdl_words)
{
    auto named = [](const char* variable) {
        const char* value = std::getenv(variable);
        return std::string(value ? value : "");
    };
    std::string display = named("DISPLAY");
    std::string wayland = named("WAYLAND_DISPLAY");
    if (sdl_words.empty())
        sdl_words = "no video device";
    if (display.empty() && wayland.empty())
        return { StartupFailure::Why::no_display_named, "", std::move(sdl_words) };
    if (!display.empty()) {
        Display* connection = XOpenDisplay(display.c_str());
        if (!connection)
            return { StartupFailure::Why::display_not_answering, display, std::move(sdl_words) };
        XCloseDisplay(connection);
    }
    return { StartupFailure::Why::other, display.empty() ? wayland : display, std::move(sdl_words) };
}

std::unique_ptr<Backend> make_sdl_backend()
{
    startup_failure() = {};
    // All the program's typed text is digits and keys. Without this, X's
    // input method reads the locale's whole compose table as the display
    // opens: thousands of lines parsed before the first frame, and half a
    // megabyte kept for sequences no field here takes. A table the user names
    // is still read.
    setenv("XCOMPOSEFILE", "/dev/null", 0);
    std::string error;
    std::unique_ptr<SdlBackend> backend = SdlBackend::open(error);
    if (backend)
        return backend;
    startup_failure() = failure_of(std::move(error));
    return nullptr;
}

const StartupFailure& sdl_startup_failure()
{
    return startup_failure();
}

const std::string& sdl_startup_error()
{
    return startup_failure().detail;
}

} // namespace platform
