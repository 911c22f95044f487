#include "platform/Desktop.h"
#include "platform/backend/sdl/SdlStartup.h"
#include "services/Language.h"
#include "services/Services.h"
#include "shell/Shell.h"

#include <cstdio>
#include <string_view>

#ifndef NUMBRIO_VERSION
#define NUMBRIO_VERSION "unknown"
#endif

namespace {

constexpr const char* USAGE = UI_N("usage: numbrio [--help | --version]\n");

constexpr const char* HELP = UI_N("Numbrio: practise arithmetic. A problem stands on a card; pick its answer\n"
                                  "from the five buttons beside it (or press 1 to 5).\n"
                                  "\n"
                                  "  --help     show this text and end\n"
                                  "  --version  show the version and end\n"
                                  "\n"
                                  "Settings: numbrio.ini in the current directory when one is there, else\n"
                                  "$XDG_CONFIG_HOME/numbrio/numbrio.ini (~/.config/numbrio/numbrio.ini).\n"
                                  "Report: appended to numbrio.rpt in the current directory, unless the\n"
                                  "settings name another file. See numbrio(6).\n");

// The desktop program takes no arguments of its own; these two are the ones
// every program answers, and anything else is a mistake worth saying so.
int answer_command_line(int argc, char** argv)
{
    std::string_view argument = argc == 2 ? argv[1] : "";
    if (argument == "--help") {
        std::fputs(UI_TRANSLATE(USAGE), stdout);
        std::fputs(UI_TRANSLATE(HELP), stdout);
        return 0;
    }
    if (argument == "--version") {
        std::fputs("numbrio " NUMBRIO_VERSION "\n", stdout);
        return 0;
    }
    std::fputs(UI_TRANSLATE(USAGE), stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    UI_STARTLANGUAGE(argv[0]);
    if (argc > 1)
        return answer_command_line(argc, argv);
    // fontconfig reads its configuration while the display opens: the two
    // take about as long as each other, and neither needs the other.
    platform::FaceLookup faces = platform::FaceLookup::in_background();
    std::unique_ptr<platform::Backend> backend = platform::make_sdl_backend();
    if (!backend) {
        std::fprintf(stderr, "%s (%s)\n", UI_TRANSLATE("numbrio: cannot open a display"),
            platform::sdl_startup_error().c_str());
        return 1;
    }
    platform::Desktop desktop(std::move(backend), std::move(faces));
    UI_STARTSERVICES();
    P_MAIN();
}
