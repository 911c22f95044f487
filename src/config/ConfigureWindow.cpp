#include "config/ConfigureWindow.h"
#include "config/NumberReader.h"
#include "config/Settings.h"
#include "platform/Api.h"
#include "services/Services.h"
#include "shared/Alerts.h"
#include "shared/Frame.h"
#include "shared/Handles.h"
#include "shared/Ids.h"

#include <string>

int16_t W_OLDCHOICE = 0;
int16_t W_NEWCHOICE = 0;
platform::Handle W_HMIN = 0;
platform::Handle W_HMAX = 0;
int16_t W_XINNER2 = 0;
int16_t W_YINNER2 = 0;

// TRANSLATORS: the four kinds of problem label check boxes with 97 pixels
// for their text (about eight capitals), the labels over the two fields 100
// pixels, and the buttons OK, Help and Save about 80 pixels each.
constexpr ControlRow CONFIGURE_CONTROLS[15] = {
    { ID_ADDRANGE, UI_BUTTON, UI_AUTORADIO | UI_GROUPSTART | UI_TABSTOP, UI_N("ADD"), 20, 140, 150, 30 },
    { ID_SUBRANGE, UI_BUTTON, UI_AUTORADIO | UI_TABSTOP, UI_N("SUBTRACT"), 20, 170, 150, 30 },
    { ID_MULRANGE, UI_BUTTON, UI_AUTORADIO | UI_TABSTOP, UI_N("MULTIPLY"), 20, 200, 150, 30 },
    { ID_DIVRANGE, UI_BUTTON, UI_AUTORADIO | UI_TABSTOP, UI_N("DIVIDE"), 20, 230, 150, 30 },
    { ID_MINLABEL, UI_STATIC, UI_CENTERED, UI_N("Minimum"), 180, 140, 100, 20 },
    { ID_MAXLABEL, UI_STATIC, UI_CENTERED, UI_N("Maximum"), 180, 210, 100, 20 },
    { ID_OK, UI_BUTTON, UI_OWNERDRAWN | UI_TABSTOP, UI_N("OK"), 20, 290, 87, 30 },
    { ID_HELP, UI_BUTTON, UI_OWNERDRAWN | UI_TABSTOP, UI_N("Help"), 107, 290, 86, 30 },
    { ID_MINFIELD, UI_EDIT, UI_BORDERED | UI_TABSTOP, "", 180, 160, 100, 30 },
    { ID_MAXFIELD, UI_EDIT, UI_BORDERED | UI_TABSTOP, "", 180, 230, 100, 30 },
    { ID_SAVE, UI_BUTTON, UI_OWNERDRAWN | UI_TABSTOP, UI_N("Save"), 193, 290, 87, 30 },
    { ID_ADDKIND, UI_BUTTON, UI_AUTOCHECKBOX | UI_TABSTOP, UI_N("ADD"), 20, 35, 115, 30 },
    { ID_SUBKIND, UI_BUTTON, UI_AUTOCHECKBOX | UI_TABSTOP, UI_N("SUBTRACT"), 20, 65, 115, 30 },
    { ID_MULKIND, UI_BUTTON, UI_AUTOCHECKBOX | UI_TABSTOP, UI_N("MULTIPLY"), 155, 35, 115, 30 },
    { ID_DIVKIND, UI_BUTTON, UI_AUTOCHECKBOX | UI_TABSTOP, UI_N("DIVIDE"), 155, 65, 115, 30 },
};

namespace {

constexpr int OUTER_WIDTH = 302;
constexpr int OUTER_HEIGHT = 365;
constexpr int16_t ONE_LINE_VERTICALLY_CENTRED = 36;

struct Bounds {
    int16_t& minimum;
    int16_t& maximum;
};

// Kind k of the configure window: 1 addition, 2 subtraction, 3
// multiplication, 4 division.
Bounds bounds_of(int16_t kind)
{
    switch (kind) {
    case 1:
        return { W_ADDMIN, W_ADDMAX };
    case 2:
        return { W_SUBMIN, W_SUBMAX };
    case 3:
        return { W_MULMIN, W_MULMAX };
    default:
        return { W_DIVMIN, W_DIVMAX };
    }
}

bool is_kind(int16_t kind)
{
    return kind >= 1 && kind <= 4;
}

void choose_kinds()
{
    W_TYPE = static_cast<int16_t>(UI_GETCHECK(ID_ADDKIND) + 2 * UI_GETCHECK(ID_SUBKIND)
        + 4 * UI_GETCHECK(ID_MULKIND) + 8 * UI_GETCHECK(ID_DIVKIND));
    // The user has just cleared the last box: addition stays enabled.
    if (W_TYPE == 0) {
        W_TYPE = 1;
        UI_SETCHECK(ID_ADDKIND, 1);
    }
    platform::SetFocus(UI_WINDOWHANDLE(2));
}

void put_away()
{
    P_GETOLDRANGES();
    UI_SETCHECK(static_cast<uint16_t>(ID_ADDRANGE + W_OLDCHOICE - 1), 0);
    W_OLDCHOICE = 0;
    UI_SETTEXT(W_HMIN, "");
    UI_SETTEXT(W_HMAX, "");
    UI_SHOWWINDOW(2, 0);
    UI_SELECTWINDOW(1);
}

void show_help()
{
    X_MSG = std::string(UI_TRANSLATE("Pick at least 1 of the 4 problem types to test")) + "||";
    X_MSG += std::string(UI_TRANSLATE("To change a problem type's range,|select that type to display the ranges,|"
                                      "then edit the minimum and maximum values"))
        + "||";
    X_MSG += std::string(UI_TRANSLATE("Press Save to save the settings")) + "||";
    X_MSG += std::string(UI_TRANSLATE("Press OK when you are done")) + "|";
    W_DUMMY = UI_ALERT(UI_ICONINFORMATION, X_MSG, 1, UI_TRANSLATE(" OK "));
}

} // namespace

void P_OPENCONFIGURE()
{
    // Opened off the screen, since setting its style shows it.
    UI_OPENWINDOW(2, -500, 0, OUTER_WIDTH, OUTER_HEIGHT);
    UI_SETTITLE(2, UI_TRANSLATE("Configure the Problems"));
    UI_SETWINDOWSTYLE(2, true, false, false);
    UI_SHOWWINDOW(2, 0);
    UI_MOVEWINDOW(2, (W_W - OUTER_WIDTH) / 2, (W_H - OUTER_HEIGHT) / 2);
    // The class is shared, so the main window, opened later, is erased in this grey too.
    platform::SetClassWord(UI_WINDOWHANDLE(2), platform::class_word::BACKGROUND,
        platform::GetStockObject(platform::stock::LIGHT_GRAY_BRUSH));
    for (const ControlRow& row : CONFIGURE_CONTROLS)
        UI_CREATECONTROL(P_SHOWNTEXT(row), row.id, row.control_class, row.style, row.left, row.top, row.width,
            row.height);
    // Tab, the arrows, Enter for OK and Escape as OK: a window that only a
    // click can put away would hold a keyboard's user in it.
    UI_SETDIALOGKEYS(2, ID_OK, ID_OK);
    W_HMIN = UI_FINDCONTROL(ID_MINFIELD);
    W_HMAX = UI_FINDCONTROL(ID_MAXFIELD);
    UI_SETCHECK(ID_ADDKIND, (W_TYPE & 1) ? 1 : 0);
    UI_SETCHECK(ID_SUBKIND, (W_TYPE & 2) ? 1 : 0);
    UI_SETCHECK(ID_MULKIND, (W_TYPE & 4) ? 1 : 0);
    UI_SETCHECK(ID_DIVKIND, (W_TYPE & 8) ? 1 : 0);
    W_XINNER2 = UI_INNERWIDTH();
    W_YINNER2 = UI_INNERHEIGHT();
}

// The captions are drawn opaquely on the grey background colour of text,
// so each covers the part of its frame's top line behind it.
void P_DRAWCONFIGURE()
{
    platform::Handle context = UI_WINDOWDC(2);
    P_DRAW3DBOX(2, 10, 20, 290, 110);
    platform::SetTextColor(context, platform::rgb(0, 0, 0));
    UI_DRAWTEXT(20, 10, 280, 30, P_FRAMECAPTION(UI_N("Include these Problems")), ONE_LINE_VERTICALLY_CENTRED);
    P_DRAW3DBOX(2, 10, 130, 290, 270);
    platform::SetTextColor(context, platform::rgb(0, 0, 255));
    UI_DRAWTEXT(20, 120, 280, 140, P_FRAMECAPTION(UI_N("Set the Ranges")), ONE_LINE_VERTICALLY_CENTRED);
    P_DRAW3DBOX(2, 10, 280, 290, 330);
    P_DRAW3DBOX(2, 1, 1, W_XINNER2, W_YINNER2);
}

void P_CONFIGURECONTROL(uint16_t id)
{
    if (id >= ID_ADDKIND && id <= ID_DIVKIND) {
        choose_kinds();
    } else if (id >= ID_ADDRANGE && id <= ID_DIVRANGE) {
        W_NEWCHOICE = static_cast<int16_t>(id - ID_ADDRANGE + 1);
        P_GETOLDRANGES();
        P_SETNEWRANGES();
    } else if (id == ID_OK) {
        put_away();
    } else if (id == ID_HELP) {
        show_help();
    } else if (id == ID_SAVE) {
        // What the user typed into the fields is what they mean to save.
        P_GETOLDRANGES();
        P_SAVESETTINGS();
    }
}

void P_GETOLDRANGES()
{
    if (is_kind(W_OLDCHOICE)) {
        Bounds shown = bounds_of(W_OLDCHOICE);
        shown.minimum = P_READNUMBER(UI_GETTEXT(W_HMIN));
        shown.maximum = P_READNUMBER(UI_GETTEXT(W_HMAX));
    }
    P_CHECKRANGES();
}

void P_SETNEWRANGES()
{
    if (is_kind(W_NEWCHOICE)) {
        Bounds chosen = bounds_of(W_NEWCHOICE);
        UI_SETTEXT(W_HMIN, std::to_string(chosen.minimum));
        UI_SETTEXT(W_HMAX, std::to_string(chosen.maximum));
    }
    W_OLDCHOICE = W_NEWCHOICE;
}
