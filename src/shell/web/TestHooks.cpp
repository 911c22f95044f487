#include "platform/Api.h"
#include "platform/backend/web/WebStartup.h"
#include "drill/DrillState.h"
#include "drill/Generator.h"
#include "services/Numbers.h"
#include "services/WindowServices.h"
#include "config/Settings.h"

#include <emscripten.h>

// The browser tests' build: the first problem is the one the golden
// pictures show (an addition from a known seed), and the tests may ask which
// button holds the right answer.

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
