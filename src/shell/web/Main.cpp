#include "platform/Desktop.h"
#include "platform/backend/web/WebStartup.h"
#include "config/Settings.h"
#include "practice/Arguments.h"
#include "services/Language.h"
#include "services/Services.h"
#include "shell/MainWindow.h"
#include "shell/Shell.h"

#include <emscripten.h>

#include <string>
#include <vector>

// Numbrio in a web page: the same program over the page's desktop. Its end
// is a state of the page, which offers to start again.

#ifdef NUMBRIO_WEB_TEST_HOOKS
void numbrio_set_up_for_tests(platform::Backend& backend);
#endif

// The report file the program appends to, for the page's download.
extern "C" EMSCRIPTEN_KEEPALIVE const char* numbrio_report_name()
{
    static std::string name;
    name = P_REPORTNAME();
    return name.c_str();
}

// The page shows it as a notice above the program.
EM_JS(void, say_in_page, (const char* text), {
  if (Module.onNotice)
    Module.onNotice(UTF8ToString(text));
});

// The page hands the program the practice's choices of its address
// ("?tables=7&review=1") as the command line's ("--tables=7 --review=1").
// A value that is none of its choice's is said in the page and left out;
// the drill goes on with the rest.
void take_the_address(int argc, char** argv)
{
    std::vector<std::string> refusals;
    P_READARGUMENTS(std::vector<std::string>(argv + 1, argv + argc), true, refusals);
    if (refusals.empty())
        return;
    // TRANSLATORS: above the lines that say which choice of the page's
    // address was refused, and why.
    std::string text = UI_TRANSLATE("Numbrio did not take this from the page's address:");
    for (const std::string& refusal : refusals)
        text += "\n" + refusal;
    say_in_page(text.c_str());
}

int main(int argc, char** argv)
{
    UI_STARTLANGUAGE(nullptr);
    take_the_address(argc, argv);
    std::unique_ptr<platform::Backend> backend = platform::make_web_backend(
        platform::Rect::from_size(0, 0, MAIN_WINDOW_WIDTH, MAIN_WINDOW_HEIGHT));
#ifdef NUMBRIO_WEB_TEST_HOOKS
    numbrio_set_up_for_tests(*backend);
#endif
    platform::Desktop desktop(std::move(backend));
    desktop.set_exit_hook([](int code) { platform::end_in_page(code); });
    UI_STARTSERVICES();
    // The stored files are read back while the program loads and opens its
    // desktop; its settings are the first it reads.
    platform::open_home_folder();
    P_MAIN();
}
