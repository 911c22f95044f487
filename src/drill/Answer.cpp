#include "drill/Answer.h"
#include "drill/Card.h"
#include "drill/DrillState.h"
#include "drill/Generator.h"
#include "platform/Api.h"
#include "practice/Review.h"
#include "services/Alert.h"
#include "services/Services.h"
#include "shared/Alerts.h"
#include "shared/Frame.h"
#include "shared/Ids.h"
#include "shared/Tallies.h"

#include <array>
#include <string>

int16_t W_NEWCOLOR = 0;
int16_t W_CHOICE = 0;

namespace {

constexpr std::array<int32_t, 7> PROBLEM_COLOURS {
    0x00000000, // black
    0x000000FF, // red
    0x00008000, // green
    0x00FF0000, // blue
    0x00FF00FF, // magenta
    0x00808000, // teal
    0x00008080, // olive
};

// The counters hold 16 bits; a run long enough to fill one keeps it full
// rather than letting it turn negative.
void count_up(int16_t& counter)
{
    if (counter < INT16_MAX)
        ++counter;
}

// The n-th miss goes to entry n, so the counter says where the list ends;
// once the counter is full, the list, full to its end, goes on growing there.
void record_miss(const std::string& entry)
{
    count_up(W_MISSED);
    size_t index = W_MISSED < INT16_MAX ? static_cast<size_t>(W_MISSED) : X_MISS.size();
    if (index >= X_MISS.size())
        X_MISS.resize(index + 1);
    X_MISS[index] = entry;
}

void clear_card()
{
    platform::Handle context = UI_WINDOWDC(1);
    W_HPEN = platform::CreatePen(platform::pen_style::INSIDE_FRAME, 130, platform::rgb(192, 192, 192));
    W_HOLDPEN = platform::SelectObject(context, W_HPEN);
    UI_BOX(2, 2, 255, 150);
    platform::SelectObject(context, W_HOLDPEN);
    platform::DeleteObject(W_HPEN);
    P_CLEAROVERHANG();
}

} // namespace

void P_CHECKANSWER(uint16_t id)
{
    W_CHOICE = static_cast<int16_t>(id - ID_FIRSTANSWER);
    X_STRNG = std::to_string(W_FIRSTNUM) + " " + X_OPSYM + " " + std::to_string(W_SECONDNUM) + " = "
        + std::to_string(W_ANSWER);
    // The alert writes the problem as the card does; the missed list keeps
    // the report's signs.
    std::string shown = std::to_string(W_FIRSTNUM) + " " + P_SHOWNSIGN() + " " + std::to_string(W_SECONDNUM)
        + " = " + std::to_string(W_ANSWER);
    auto kind = static_cast<size_t>(UI_LOG2(W_OPERATION));
    // The answer counts before its alert is shown, so that a session ending
    // while the alert is open keeps it too.
    if (W_GUESS[W_CHOICE] == W_ANSWER) {
        count_up(W_TALLY[kind][0]);
        count_up(W_TALLY[kind][1]);
        platform::MessageBeep(platform::beep::EXCLAMATION);
        // TRANSLATORS: the caption of the alerts' one button keeps a blank on either side.
        W_DUMMY = UI_ALERT(UI_ICONEXCLAMATION, UI_TRANSLATE("Very Good!") + std::string("|") + shown + "|", 1,
            UI_TRANSLATE(" OK "));
    } else {
        count_up(W_TALLY[kind][0]);
        record_miss("Answered " + std::to_string(W_GUESS[W_CHOICE]) + " to " + X_STRNG);
        platform::MessageBeep(platform::beep::STOP);
        W_DUMMY = UI_ALERT(UI_ICONSTOP, UI_TRANSLATE("Sorry, that is wrong!") + std::string("||") + shown + "|", 1,
            UI_TRANSLATE(" OK "));
    }
    P_PRACTICEANSWERED(W_OPERATION, W_FIRSTNUM, W_SECONDNUM, W_GUESS[W_CHOICE] == W_ANSWER);
    W_NEWCOLOR = static_cast<int16_t>(UI_RANDOM(7));
    L_NEWRGB = PROBLEM_COLOURS[static_cast<size_t>(W_NEWCOLOR)];
    count_up(W_PROBLEM);
    clear_card();
    P_SELECTPROBLEM();
}
