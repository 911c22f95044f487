#include "platform/Api.h"
#include "platform/backend/web/WebStartup.h"
#include "config/Settings.h"
#include "drill/DrillState.h"
#include "drill/Generator.h"
#include "services/Numbers.h"
#include "services/WindowServices.h"

#include <emscripten.h>

#include <string>

// The browser tests' build: the first problem is the one the golden
// pictures show (an addition from a known seed), and the tests may ask
// where a control is, which button holds the right answer and what the
// alert says, as the whole-program tests on the headless desktop do.

void numbrio_set_up_for_tests(platform::Backend& backend)
{
    platform::at_first_rest(backend, [] {
        W_TYPE = 1;
        UI_RANDOMIZE(13);
        P_SELECTPROBLEM();
        platform::invalidate(UI_WINDOWHANDLE(1));
    });
}

// The index, from the top, of the button that holds the right answer.
extern "C" EMSCRIPTEN_KEEPALIVE int numbrio_right_choice()
{
    for (int index = 0; index < 5; ++index)
        if (W_GUESS[index] == W_ANSWER)
            return index;
    return -1;
}

// The centre of control id of window slot on the screen, in the platform's
// pixels, as x * 65536 + y; -1 when there is no such control.
extern "C" EMSCRIPTEN_KEEPALIVE int numbrio_control_centre(int slot, int id)
{
    platform::Handle window = UI_WINDOWHANDLE(static_cast<int16_t>(slot));
    for (platform::Handle child : platform::get_children(window))
        if (platform::GetDlgCtrlID(child) == id) {
            platform::Rect rect = platform::window_rect(child);
            return (rect.left + rect.width() / 2) * 65536 + rect.top + rect.height() / 2;
        }
    return -1;
}

// The text of the active window's message, in UTF-8.
extern "C" EMSCRIPTEN_KEEPALIVE const char* numbrio_alert_text()
{
    static std::string text;
    text.clear();
    for (platform::Handle child : platform::get_children(platform::active_window()))
        if (platform::GetDlgCtrlID(child) == 0)
            text = platform::get_window_text(child);
    return text.c_str();
}

// The text of control id of window slot, in UTF-8.
extern "C" EMSCRIPTEN_KEEPALIVE const char* numbrio_control_text(int slot, int id)
{
    static std::string text;
    text.clear();
    for (platform::Handle child : platform::get_children(UI_WINDOWHANDLE(static_cast<int16_t>(slot))))
        if (platform::GetDlgCtrlID(child) == id)
            text = platform::get_window_text(child);
    return text.c_str();
}
