#include "platform/Desktop.h"
#include "platform/backend/sdl/SdlStartup.h"
#include "services/WindowServices.h"
#include "shell/Shell.h"

#include <cstdio>

int main()
{
    std::unique_ptr<platform::Backend> backend = platform::make_sdl_backend();
    if (!backend) {
        std::fprintf(stderr, "numbrio: cannot open a display (%s)\n", platform::sdl_startup_error().c_str());
        return 1;
    }
    platform::Desktop desktop(std::move(backend));
    UI_STARTSERVICES();
    P_MAIN();
}
