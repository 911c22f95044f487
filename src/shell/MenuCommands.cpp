#include "report/Report.h"
#include "services/Alert.h"
#include "services/Services.h"
#include "shared/Alerts.h"
#include "shared/Ids.h"
#include "shell/MenuCommands.h"

namespace {

void show_about()
{
    // TRANSLATORS: in the About and Help texts a bar "|" breaks the line;
    // the box is as wide as the longest line.
    X_MSG = std::string(UI_TRANSLATE("Numbrio for Windows")) + "||";
    X_MSG += std::string(UI_TRANSLATE("Compliments, comments, and|criticisms are always welcome.")) + "||";
    X_MSG += std::string(UI_TRANSLATE("If you find this program useful,|$5 would be appreciated.")) + "||";
    X_MSG += std::string(UI_TRANSLATE("Written by the Numbrio developers")) + "|";
    X_MSG += std::string(UI_TRANSLATE("Ideas and reports of faults go to|the project's issue tracker.")) + "|";
    W_DUMMY = UI_ALERT(UI_ICONPROGRAM, X_MSG, 1, UI_TRANSLATE(" OK "));
}

void show_help()
{
    X_MSG = std::string(UI_TRANSLATE("Press 1 of the 5 choices to the right|of the problem for your answer")) + "||";
    X_MSG += std::string(UI_TRANSLATE("Menu Options")) + "||";
    // TRANSLATORS: a tab moves on to the next stop, 64 pixels apart; the
    // four descriptions should start at the same stop.
    X_MSG += std::string(UI_TRANSLATE("Quit\t\tQuit the program")) + "|";
    X_MSG += std::string(UI_TRANSLATE("Configure\tChange the problems")) + "|";
    X_MSG += std::string(UI_TRANSLATE("About\t\tAuthor information")) + "|";
    X_MSG += std::string(UI_TRANSLATE("Help\t\tThis window")) + "|";
    W_DUMMY = UI_ALERT(UI_ICONINFORMATION, X_MSG, 1, UI_TRANSLATE(" OK "));
}

} // namespace

void P_MENUCOMMAND(uint16_t item)
{
    switch (item) {
    case MN_QUIT:
        P_ENDITALL();
    case MN_CONFIGURE:
        UI_SHOWWINDOW(2, 1);
        break;
    case MN_ABOUT:
        show_about();
        break;
    case MN_HELP:
        show_help();
        break;
    case MN_PRACTICE:
        UI_SHOWWINDOW(3, 1);
        break;
    default:
        break;
    }
}
