/*
 * Runs the program from start-up into its endless event loop. P_MAIN loads the settings, opens the
 * windows, selects the first problem and then repeats P_LOOPTURN, which polls for an event and
 * passes it on by its kind. Redraws go to the window concerned, control notifications to the
 * drill, configure or practice code by id range. P_CALLBACK stands apart from this dispatch: it is
 * registered for the message that asks for a control's colours.
 */
#include "config/ConfigureWindow.h"
#include "config/Settings.h"
#include "drill/Answer.h"
#include "drill/Card.h"
#include "drill/DrillState.h"
#include "drill/Generator.h"
#include "platform/Api.h"
#include "practice/Choices.h"
#include "practice/PracticeWindow.h"
#include "practice/Review.h"
#include "report/Report.h"
#include "services/Services.h"
#include "shared/Handles.h"
#include "shared/Ids.h"
#include "shared/Tallies.h"
#include "shell/MainWindow.h"
#include "shell/MenuCommands.h"
#include "shell/Shell.h"

int16_t W_CURRENTWINDOW = 0;
int16_t W_HCTRL = 0;
int16_t W_CTRLFLAG = 0;
int32_t L_VCOLOR = 0;

namespace {

void create_drill_arrays()
{
    W_GUESS.fill(0);
    for (auto& row : W_TALLY)
        row.fill(0);
    // Index 0 stays unused, so this holds 99 missed problems before the vector has to grow.
    X_MISS.assign(100, std::string());
}

void dispatch_redraw()
{
    // Drawing goes to the current window, so the one to redraw is selected first and the earlier
    // choice put back at the end.
    W_CURRENTWINDOW = UI_CURRENTWINDOW();
    if (UI_EVENT[UI_EVWINDOW] == 1) {
        UI_SELECTWINDOW(1);
        P_DRAWMAINWINDOW();
    } else if (UI_EVENT[UI_EVWINDOW] == 3) {
        UI_SELECTWINDOW(3);
        P_DRAWPRACTICE();
    } else {
        UI_SELECTWINDOW(2);
        P_DRAWCONFIGURE();
    }
    UI_SELECTWINDOW(W_CURRENTWINDOW);
}

// Every notification of a listed control counts, whatever it says.
void dispatch_control(uint16_t id)
{
    // Ids outside these ranges, such as the fields 209 and 210, are ignored.
    if (id >= ID_FIRSTANSWER && id <= ID_LASTANSWER)
        P_CHECKANSWER(id);
    else if (id >= ID_ADDKIND && id <= ID_DIVKIND)
        P_CONFIGURECONTROL(id);
    else if (id >= ID_ADDRANGE && id <= ID_DIVRANGE)
        P_CONFIGURECONTROL(id);
    else if (id == ID_OK || id == ID_HELP || id == ID_SAVE)
        P_CONFIGURECONTROL(id);
    else if (id >= ID_FIRSTTABLE && id <= ID_PRACTICESAVE)
        P_PRACTICECONTROL(id);
}

} // namespace

void P_LOOPTURN()
{
    UI_POLLEVENT();
    switch (UI_EVENT[UI_EVKIND]) {
    case EV_CLOSE:
        P_ENDITALL();
    case EV_MENU:
        P_MENUCOMMAND(static_cast<uint16_t>(UI_EVENT[UI_EVID]));
        break;
    case EV_REDRAW:
        dispatch_redraw();
        break;
    case EV_CONTROL:
        dispatch_control(static_cast<uint16_t>(UI_EVENT[UI_EVWPARAM]));
        break;
    default:
        break;
    }
}

void P_MAIN()
{
    P_LOADSETTINGS();
    P_LOADPRACTICE();
    UI_RANDOMIZE(0);
    create_drill_arrays();
    W_HICON = platform::LoadIcon(platform::icon_id::QUESTION);
    W_W = UI_SCREENWIDTH();
    W_H = UI_SCREENHEIGHT();
    P_OPENCONFIGURE();
    P_OPENPRACTICE();
    // Opened last, because it sets a colour in window 2's context, which is fatal while that
    // window is not open, and because window 1 has to stay current.
    P_OPENMAINWINDOW();
    W_MISSED = 0;
    W_PROBLEM = 1;
    W_OLDCHOICE = 0;
    P_STARTREVIEW();
    // The first problem is always black.
    L_NEWRGB = 0;
    W_NEWCOLOR = 0;
    P_SELECTPROBLEM();
    // P_CALLBACK hands out W_BKCOLOR, which P_OPENMAINWINDOW sets, so it is registered only after
    // that call.
    UI_SETCALLBACK(UI_ANYWINDOW, platform::msg::CONTROL_COLOR, platform::msg::CONTROL_COLOR, &P_CALLBACK);
    // A logout, a closed terminal or a display that goes keeps the drill, as Quit does.
    platform::on_session_end(&P_ENDSESSION);
    while (true)
        P_LOOPTURN();
}

// Here wparam is the drawing context and the low 16 bits of lparam are the control's handle. Id
// 202 gets blue text on grey, 205 only the grey, and 209 neither: it returns false and leaves
// result untouched.
bool P_CALLBACK(uint16_t, uint16_t, uint16_t wparam, int32_t lparam, int32_t& result)
{
    W_HCTRL = static_cast<int16_t>(platform::GetDlgCtrlID(static_cast<platform::Handle>(lparam & 0xFFFF)));
    platform::Handle context = wparam;
    if (W_HCTRL >= ID_ADDRANGE && W_HCTRL <= ID_DIVRANGE) {
        W_CTRLFLAG = 2;
        L_VCOLOR = static_cast<int32_t>(platform::rgb(0, 0, 255));
        platform::SetTextColor(context, static_cast<platform::Color>(L_VCOLOR));
    }
    // The Practice window's boxes and round buttons stand on the same grey.
    if ((W_HCTRL >= ID_ADDRANGE && W_HCTRL <= ID_MAXLABEL) || (W_HCTRL >= ID_SAVE && W_HCTRL <= ID_DIVKIND)
        || (W_HCTRL >= ID_FIRSTTABLE && W_HCTRL <= ID_REVIEW)) {
        platform::SetBkColor(context, platform::rgb(192, 192, 192));
        result = W_BKCOLOR;
        return true;
    }
    return false;
}
