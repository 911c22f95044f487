#pragma once

#include <cstdint>

// The controls' ids, unique over all the windows, and the menu items' ids,
// which the events carry (UI_EVENT[UI_EVID]) and the loop dispatches on.

// Window 1's five answer buttons, one below the other from the first;
// button ID_FIRSTANSWER + k shows W_GUESS[k].
constexpr uint16_t ID_FIRSTANSWER = 102;
constexpr uint16_t ID_LASTANSWER = 106;

// Window 2's controls, in the order of their creation. The range selector
// of kind k (1 addition .. 4 division) is ID_ADDRANGE + k - 1, its check
// box ID_ADDKIND + k - 1.
constexpr uint16_t ID_ADDRANGE = 201;
constexpr uint16_t ID_SUBRANGE = 202;
constexpr uint16_t ID_MULRANGE = 203;
constexpr uint16_t ID_DIVRANGE = 204;
constexpr uint16_t ID_MINLABEL = 205;
constexpr uint16_t ID_MAXLABEL = 206;
constexpr uint16_t ID_OK = 207;
constexpr uint16_t ID_HELP = 208;
constexpr uint16_t ID_MINFIELD = 209;
constexpr uint16_t ID_MAXFIELD = 210;
constexpr uint16_t ID_SAVE = 211;
constexpr uint16_t ID_ADDKIND = 212;
constexpr uint16_t ID_SUBKIND = 213;
constexpr uint16_t ID_MULKIND = 214;
constexpr uint16_t ID_DIVKIND = 215;

// Window 3's controls, the Practice window, in the order of their creation:
// the check box of the table of t (0..12) is ID_FIRSTTABLE + t.
constexpr uint16_t ID_FIRSTTABLE = 301;
constexpr uint16_t ID_LASTTABLE = 313;
constexpr uint16_t ID_TIMESTO10 = 314; // the other factor over 0..10
constexpr uint16_t ID_TIMESTO12 = 315; // over 1..12
constexpr uint16_t ID_WITHIN10 = 316;
constexpr uint16_t ID_WITHIN20 = 317;
constexpr uint16_t ID_FAMILIES = 318;
constexpr uint16_t ID_REVIEW = 319;
constexpr uint16_t ID_PRACTICEOK = 320;
constexpr uint16_t ID_PRACTICESAVE = 321;

// The items of window 1's menu bar, from the left.
constexpr uint16_t MN_QUIT = 901;
constexpr uint16_t MN_CONFIGURE = 902;
constexpr uint16_t MN_ABOUT = 903;
constexpr uint16_t MN_HELP = 904;
// The program's item of window 1's window menu, below Close.
constexpr uint16_t MN_PRACTICE = 905;
