#include "drill/Card.h"
#include "report/Report.h"
#include "services/Alert.h"
#include "services/Services.h"
#include "shell/MenuCommands.h"
#include "shell/Shell.h"

namespace {

void show_about()
{
    X_MSG = "Numbrio for Windows||";
    X_MSG += "Compliments, comments, and|criticisms are always welcome.||";
    X_MSG += "If you find this program useful,|$5 would be appreciated.||";
    X_MSG += "Written by the Numbrio developers|";
    X_MSG += "Ideas and reports of faults go to|";
    X_MSG += "the project's issue tracker.|";
    W_DUMMY = UI_ALERT(5, X_MSG, 1, " OK ");
}

void show_help()
{
    X_MSG = "Press 1 of the 5 choices to the right|of the problem for your answer||";
    X_MSG += "Menu Options||";
    X_MSG += "Quit\t\tQuit the program|";
    X_MSG += "Configure\tChange the problems|";
    X_MSG += "About\t\tAuthor information|";
    X_MSG += "Help\t\tThis window|";
    W_DUMMY = UI_ALERT(4, X_MSG, 1, " OK ");
}

} // namespace

void P_MENUCOMMAND(uint16_t item)
{
    switch (item) {
    case 901:
        P_ENDITALL();
    case 902:
        UI_SHOWWINDOW(2, 1);
        break;
    case 903:
        show_about();
        break;
    case 904:
        show_help();
        break;
    default:
        break;
    }
}
