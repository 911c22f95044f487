#include "platform/Desktop.h"
#include "platform/backend/web/WebStartup.h"
#include "config/Settings.h"
#include "services/Language.h"
#include "services/Services.h"
#include "shell/MainWindow.h"
#include "shell/Shell.h"

#include <emscripten.h>

#include <string>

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

int main()
{
    UI_STARTLANGUAGE(nullptr);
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
