#include "drill/Card.h"
#include "platform/Api.h"
#include "services/Services.h"
#include "shared/Frame.h"
#include "shared/Handles.h"
#include "shared/Ids.h"
#include "shell/MainWindow.h"

platform::Handle W_BKCOLOR = 0;

namespace {

void create_answer_buttons()
{
    for (uint16_t id = ID_FIRSTANSWER; id <= ID_LASTANSWER; ++id)
        UI_CREATECONTROL("S", id, UI_BUTTON, UI_OWNERDRAWN | UI_TABSTOP, 275, 45 + 32 * (id - ID_FIRSTANSWER), 70, 32);
}

void attach_menu_bar()
{
    W_MNUMAIN = platform::CreateMenu();
    // TRANSLATORS: "&" marks the letter that chooses the item with Alt; each
    // of the four items needs a letter of its own.
    platform::AppendMenu(W_MNUMAIN, MN_QUIT, UI_TRANSLATE("&Quit"));
    platform::AppendMenu(W_MNUMAIN, MN_CONFIGURE, UI_TRANSLATE("&Configure"));
    platform::AppendMenu(W_MNUMAIN, MN_ABOUT, UI_TRANSLATE("&About"));
    platform::AppendMenu(W_MNUMAIN, MN_HELP, UI_TRANSLATE("&Help"));
    platform::SetMenu(UI_WINDOWHANDLE(1), W_MNUMAIN);
    // TRANSLATORS: an item of the main window's window menu, below Close;
    // its "&" letter must differ from those of Minimize and Close.
    platform::AppendMenu(platform::GetSystemMenu(UI_WINDOWHANDLE(1)), MN_PRACTICE, UI_TRANSLATE("&Practice…"));
}

} // namespace

void P_OPENMAINWINDOW()
{
    UI_OPENWINDOW(1, (W_W - MAIN_WINDOW_WIDTH) / 2, (W_H - MAIN_WINDOW_HEIGHT) / 2, MAIN_WINDOW_WIDTH, MAIN_WINDOW_HEIGHT);
    UI_SETTITLE(1, "Numbrio");
    UI_SETWINDOWSTYLE(1, true, true, true);
    create_answer_buttons();
    UI_SETKEYBUTTONS(1, ID_FIRSTANSWER, 5);
    // Tab and the arrows among the answers, Enter on the one with the focus.
    UI_SETDIALOGKEYS(1, 0, 0);
    UI_PAINTNOW(1);
    attach_menu_bar();
    // Measured only now, because the menu bar takes its height from the inner area.
    W_XINNER1 = UI_INNERWIDTH();
    W_YINNER1 = UI_INNERHEIGHT();
    W_BKCOLOR = platform::GetStockObject(platform::stock::LIGHT_GRAY_BRUSH);
    // Text is drawn opaquely, so each text stands on a band of this grey.
    platform::SetBkColor(UI_WINDOWDC(1), platform::rgb(192, 192, 192));
    platform::SetBkColor(UI_WINDOWDC(2), platform::rgb(192, 192, 192));
    W_FNT1 = UI_MAKEFONT(45, 700, UI_SWISS);
    W_FNT2 = UI_MAKEFONT(22, 700, UI_SWISS);
}

void P_DRAWMAINWINDOW()
{
    P_DRAW3DBOX(1, 265, 35, 355, 215);
    P_DRAW3DBOX(1, 10, 155, 255, 215);
    P_DRAWEQUATION();
    // Drawn last, so that the frame of the inner area lies over everything.
    P_DRAW3DBOX(1, 1, 1, W_XINNER1, W_YINNER1);
}
