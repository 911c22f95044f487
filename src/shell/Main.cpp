#include "platform/Desktop.h"
#include "platform/backend/sdl/SdlStartup.h"
#include "services/WindowServices.h"
#include "shell/Shell.h"

#include <cstdio>
#include <cstring>

#ifndef NUMBRIO_VERSION
#define NUMBRIO_VERSION "unknown"
#endif

namespace {

constexpr const char* USAGE = "usage: numbrio [--help | --version]\n";

constexpr const char* HELP = "Numbrio: practise arithmetic. A problem stands on a card; pick its answer\n"
                             "from the five buttons beside it (or press 1 to 5).\n"
                             "\n"
                             "  --help     show this text and end\n"
                             "  --version  show the version and end\n"
                             "\n"
                             "Settings: numbrio.ini in the current directory when one is there, else\n"
                             "$XDG_CONFIG_HOME/numbrio/numbrio.ini (~/.config/numbrio/numbrio.ini).\n"
                             "Report: appended to numbrio.rpt in the current directory, unless the\n"
                             "settings name another file. See numbrio(6).\n";

// The desktop program takes no arguments of its own; these two are the ones
// every program answers, and anything else is a mistake worth saying so.
int answer_command_line(const char* argument)
{
    if (std::strcmp(argument, "--help") == 0) {
        std::fputs(USAGE, stdout);
        std::fputs(HELP, stdout);
        return 0;
    }
    if (std::strcmp(argument, "--version") == 0) {
        std::fputs("numbrio " NUMBRIO_VERSION "\n", stdout);
        return 0;
    }
    std::fputs(USAGE, stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 2)
        return answer_command_line("");
    if (argc == 2)
        return answer_command_line(argv[1]);
    std::unique_ptr<platform::Backend> backend = platform::make_sdl_backend();
    if (!backend) {
        std::fprintf(stderr, "numbrio: cannot open a display (%s)\n", platform::sdl_startup_error().c_str());
        return 1;
    }
    platform::Desktop desktop(std::move(backend));
    UI_STARTSERVICES();
    P_MAIN();
}
