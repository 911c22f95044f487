#include "platform/Api.h"
#include "practice/Choices.h"
#include "practice/PracticeWindow.h"
#include "services/Services.h"
#include "shared/Frame.h"
#include "shared/Handles.h"
#include "shared/Ids.h"

int16_t W_XINNER3 = 0;
int16_t W_YINNER3 = 0;

// The boxes of the tables touch side by side, but a pixel parts their two
// rows, so that they are read, and Tab walks them, row by row: two rows that
// touched would read as seven columns (platform/window/ReadingOrder.h).
const ControlRow PRACTICE_CONTROLS[PRACTICE_CONTROL_COUNT] = {
    { ID_FIRSTTABLE + 0, UI_BUTTON, UI_AUTOCHECKBOX | UI_TABSTOP, "0", 20, 35, 41, 30 },
    { ID_FIRSTTABLE + 1, UI_BUTTON, UI_AUTOCHECKBOX | UI_TABSTOP, "1", 61, 35, 41, 30 },
    { ID_FIRSTTABLE + 2, UI_BUTTON, UI_AUTOCHECKBOX | UI_TABSTOP, "2", 102, 35, 41, 30 },
    { ID_FIRSTTABLE + 3, UI_BUTTON, UI_AUTOCHECKBOX | UI_TABSTOP, "3", 143, 35, 41, 30 },
    { ID_FIRSTTABLE + 4, UI_BUTTON, UI_AUTOCHECKBOX | UI_TABSTOP, "4", 184, 35, 41, 30 },
    { ID_FIRSTTABLE + 5, UI_BUTTON, UI_AUTOCHECKBOX | UI_TABSTOP, "5", 225, 35, 41, 30 },
    { ID_FIRSTTABLE + 6, UI_BUTTON, UI_AUTOCHECKBOX | UI_TABSTOP, "6", 266, 35, 41, 30 },
    { ID_FIRSTTABLE + 7, UI_BUTTON, UI_AUTOCHECKBOX | UI_TABSTOP, "7", 20, 66, 41, 30 },
    { ID_FIRSTTABLE + 8, UI_BUTTON, UI_AUTOCHECKBOX | UI_TABSTOP, "8", 61, 66, 41, 30 },
    { ID_FIRSTTABLE + 9, UI_BUTTON, UI_AUTOCHECKBOX | UI_TABSTOP, "9", 102, 66, 41, 30 },
    { ID_FIRSTTABLE + 10, UI_BUTTON, UI_AUTOCHECKBOX | UI_TABSTOP, "10", 143, 66, 41, 30 },
    { ID_FIRSTTABLE + 11, UI_BUTTON, UI_AUTOCHECKBOX | UI_TABSTOP, "11", 184, 66, 41, 30 },
    { ID_FIRSTTABLE + 12, UI_BUTTON, UI_AUTOCHECKBOX | UI_TABSTOP, "12", 225, 66, 41, 30 },
    // TRANSLATORS: the Practice window's round buttons and check boxes have
    // 120 pixels for their text (about twelve letters), the last two 260.
    { ID_TIMESTO10, UI_BUTTON, UI_AUTORADIO | UI_GROUPSTART | UI_TABSTOP, UI_N("Times 0 to 10"), 20, 100, 140, 30 },
    { ID_TIMESTO12, UI_BUTTON, UI_AUTORADIO | UI_TABSTOP, UI_N("Times 1 to 12"), 165, 100, 140, 30 },
    { ID_WITHIN10, UI_BUTTON, UI_AUTOCHECKBOX | UI_TABSTOP, UI_N("Within 10"), 20, 170, 140, 30 },
    { ID_WITHIN20, UI_BUTTON, UI_AUTOCHECKBOX | UI_TABSTOP, UI_N("Within 20"), 165, 170, 140, 30 },
    { ID_FAMILIES, UI_BUTTON, UI_AUTOCHECKBOX | UI_TABSTOP, UI_N("Fact families"), 20, 225, 280, 30 },
    { ID_REVIEW, UI_BUTTON, UI_AUTOCHECKBOX | UI_TABSTOP, UI_N("Bring back missed problems"), 20, 255, 280, 30 },
    { ID_PRACTICEOK, UI_BUTTON, UI_OWNERDRAWN | UI_TABSTOP, UI_N("OK"), 20, 310, 140, 30 },
    { ID_PRACTICESAVE, UI_BUTTON, UI_OWNERDRAWN | UI_TABSTOP, UI_N("Save"), 160, 310, 140, 30 },
};

namespace {

constexpr int OUTER_WIDTH = 322;
constexpr int OUTER_HEIGHT = 385;
constexpr int16_t ONE_LINE_VERTICALLY_CENTRED = 36;

void show_choices()
{
    for (int16_t table = 0; table <= 12; ++table)
        UI_SETCHECK(static_cast<uint16_t>(ID_FIRSTTABLE + table), (W_TABLES >> table) & 1);
    UI_SETCHECK(ID_TIMESTO10, W_TIMESTO != 12);
    UI_SETCHECK(ID_TIMESTO12, W_TIMESTO == 12);
    UI_SETCHECK(ID_WITHIN10, W_WITHIN == 10);
    UI_SETCHECK(ID_WITHIN20, W_WITHIN == 20);
    UI_SETCHECK(ID_FAMILIES, W_FAMILIES != 0);
    UI_SETCHECK(ID_REVIEW, W_REVIEW != 0);
}

void choose_tables()
{
    int16_t tables = 0;
    for (int16_t table = 0; table <= 12; ++table)
        tables = static_cast<int16_t>(tables | (UI_GETCHECK(static_cast<uint16_t>(ID_FIRSTTABLE + table)) << table));
    W_TABLES = tables;
}

// The two are boxes, since neither may be ticked, but at most one is.
void choose_within(uint16_t id)
{
    uint16_t other = id == ID_WITHIN10 ? ID_WITHIN20 : ID_WITHIN10;
    if (UI_GETCHECK(id)) {
        UI_SETCHECK(other, 0);
        W_WITHIN = id == ID_WITHIN10 ? 10 : 20;
    } else {
        W_WITHIN = 0;
    }
}

} // namespace

void P_OPENPRACTICE()
{
    // Opened off the screen, since setting its style shows it.
    UI_OPENWINDOW(3, -500, 0, OUTER_WIDTH, OUTER_HEIGHT);
    // TRANSLATORS: the title of the window that sets what is practised beyond
    // the ranges: the tables, within 10 or 20, fact families, missed problems.
    UI_SETTITLE(3, UI_TRANSLATE("Practice"));
    UI_SETWINDOWSTYLE(3, true, false, false);
    UI_SHOWWINDOW(3, 0);
    UI_MOVEWINDOW(3, (W_W - OUTER_WIDTH) / 2, (W_H - OUTER_HEIGHT) / 2);
    // Text is drawn opaquely, so each caption stands on a band of this grey.
    platform::SetBkColor(UI_WINDOWDC(3), platform::rgb(192, 192, 192));
    for (const ControlRow& row : PRACTICE_CONTROLS)
        UI_CREATECONTROL(P_SHOWNTEXT(row), row.id, row.control_class, row.style, row.left, row.top, row.width,
            row.height);
    // Tab in reading order, the arrows between the two round buttons, Enter
    // for OK and Escape as OK, as in the configure window.
    UI_SETDIALOGKEYS(3, ID_PRACTICEOK, ID_PRACTICEOK);
    show_choices();
    W_XINNER3 = UI_INNERWIDTH();
    W_YINNER3 = UI_INNERHEIGHT();
}

void P_DRAWPRACTICE()
{
    platform::SetTextColor(UI_WINDOWDC(3), platform::rgb(0, 0, 0));
    P_DRAW3DBOX(3, 10, 20, 310, 140);
    UI_DRAWTEXT(20, 10, 300, 30, P_FRAMECAPTION(UI_N("Times Tables")), ONE_LINE_VERTICALLY_CENTRED);
    P_DRAW3DBOX(3, 10, 160, 310, 210);
    UI_DRAWTEXT(20, 150, 300, 170, P_FRAMECAPTION(UI_N("Adding and Subtracting")), ONE_LINE_VERTICALLY_CENTRED);
    P_DRAW3DBOX(3, 10, 220, 310, 290);
    P_DRAW3DBOX(3, 10, 300, 310, 350);
    P_DRAW3DBOX(3, 1, 1, W_XINNER3, W_YINNER3);
}

void P_PRACTICECONTROL(uint16_t id)
{
    if (id >= ID_FIRSTTABLE && id <= ID_LASTTABLE) {
        choose_tables();
    } else if (id == ID_TIMESTO10 || id == ID_TIMESTO12) {
        W_TIMESTO = id == ID_TIMESTO12 ? 12 : 10;
    } else if (id == ID_WITHIN10 || id == ID_WITHIN20) {
        choose_within(id);
    } else if (id == ID_FAMILIES) {
        W_FAMILIES = UI_GETCHECK(ID_FAMILIES);
    } else if (id == ID_REVIEW) {
        W_REVIEW = UI_GETCHECK(ID_REVIEW);
    } else if (id == ID_PRACTICEOK) {
        UI_SHOWWINDOW(3, 0);
        UI_SELECTWINDOW(1);
    } else if (id == ID_PRACTICESAVE) {
        P_SAVEPRACTICE();
    }
}
