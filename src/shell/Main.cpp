#include "platform/Desktop.h"
#include "platform/backend/sdl/SdlStartup.h"
#include "platform/Api.h"
#include "practice/Arguments.h"
#include "services/Language.h"
#include "services/Services.h"
#include "shell/Shell.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#ifndef NUMBRIO_VERSION
#define NUMBRIO_VERSION "unknown"
#endif

namespace {

// TRANSLATORS: the options are typed as they stand; one line of at most
// 80 characters. --help lists the options.
constexpr const char* USAGE = UI_N("usage: numbrio [--tables LIST] [OPTION]... | --help | --version\n");

// TRANSLATORS: no line longer than 80 characters.
constexpr const char* HELP = UI_N("Numbrio: practise arithmetic. A problem stands on a card; pick its answer\n"
                                  "from the five buttons beside it (or press 1 to 5).\n"
                                  "\n"
                                  "  --tables LIST      ask these times tables (0 to 12, as 2,5,10) and the\n"
                                  "                     divisions by them; none: the ranges\n"
                                  "  --factors 0-10     a table's other factor: 0-10 or 1-12\n"
                                  "  --within 10        additions and subtractions within 10 or 20;\n"
                                  "                     none: the ranges\n"
                                  "  --families         each problem's fact family close together\n"
                                  "  --review           bring back missed problems\n"
                                  "  --no-families, --no-review  turn these off\n"
                                  "  --help             show this text and end\n"
                                  "  --version          show the version and end\n"
                                  "\n"
                                  "These are the choices of the window menu's Practice window, for this\n"
                                  "run alone; the window's Save keeps them.\n"
                                  "\n"
                                  "Settings: numbrio.ini in the current directory when one is there, else\n"
                                  "$XDG_CONFIG_HOME/numbrio/numbrio.ini (~/.config/numbrio/numbrio.ini).\n"
                                  "Report: appended to numbrio.rpt in the current directory, unless the\n"
                                  "settings name another file. See numbrio(6).\n");

// --help and --version, each alone, are the answers every program gives;
// the rest are the practice's choices for the run, and anything else is a
// mistake worth saying so. Gives the exit code when the program is not to
// run, -1 when it is.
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
    std::vector<std::string> refusals;
    if (P_READARGUMENTS(std::vector<std::string>(argv + 1, argv + argc), false, refusals) && refusals.empty())
        return -1;
    for (const std::string& refusal : refusals)
        std::fprintf(stderr, "numbrio: %s\n", refusal.c_str());
    std::fputs(UI_TRANSLATE(USAGE), stderr);
    return 2;
}

// The whole line in the user's language; SDL's English words only where
// the display answered and something else failed, which they name best.
void say_no_display(const platform::StartupFailure& failure)
{
    using Why = platform::StartupFailure::Why;
    std::string line;
    if (failure.why == Why::no_display_named)
        line = UI_TRANSLATE("numbrio: cannot open a display (DISPLAY is not set)");
    else if (failure.why == Why::display_not_answering)
        line = platform::with_texts(UI_TRANSLATE("numbrio: cannot open a display: %s does not answer"),
            { failure.display });
    else
        line = platform::with_texts(UI_TRANSLATE("numbrio: cannot open a display (%s)"), { failure.detail });
    std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    UI_STARTLANGUAGE(argv[0]);
    if (int code = argc > 1 ? answer_command_line(argc, argv) : -1; code >= 0)
        return code;
    // Without the packaged face, fontconfig reads its configuration while
    // the display opens: the two take about as long as each other, and
    // neither needs the other.
    platform::FaceLookup faces = platform::FaceLookup::in_background();
    std::unique_ptr<platform::Backend> backend = platform::make_sdl_backend();
    if (!backend) {
        say_no_display(platform::sdl_startup_failure());
        return 1;
    }
    platform::Desktop desktop(std::move(backend), std::move(faces));
    UI_STARTSERVICES();
    P_MAIN();
}
