#pragma once

#include "platform/Api.h"

#include <array>
#include <cstdint>

// The one event record that each poll fills.
extern std::array<int32_t, 21> UI_EVENT;

// Its slots; those not named stay 0.
constexpr size_t UI_EVID = 0;       // the command's id: the menu item's for EV_MENU, the control's for EV_CONTROL
constexpr size_t UI_EVKIND = 1;     // EV_NONE, EV_CLOSE, EV_MENU, EV_REDRAW, EV_CONTROL, ...
constexpr size_t UI_EVX = 2;        // the cursor on the screen when the message came
constexpr size_t UI_EVY = 3;
constexpr size_t UI_EVBUTTONS = 4;  // the mouse buttons held after the message
constexpr size_t UI_EVLEFT = 7;     // EV_REDRAW: the area to draw again, inner coordinates
constexpr size_t UI_EVTOP = 8;
constexpr size_t UI_EVRIGHT = 9;
constexpr size_t UI_EVBOTTOM = 10;
constexpr size_t UI_EVMESSAGE = 11; // the native message's number
constexpr size_t UI_EVWPARAM = 12;  // its first parameter; for EV_MENU and EV_CONTROL the command's id
constexpr size_t UI_EVLPARAM = 13;  // its second; for EV_CONTROL the control's handle, its notification above
constexpr size_t UI_EVWINDOW = 14;  // the number of the program window it belongs to, 0 for none
constexpr size_t UI_EVHANDLE = 15;  // that window's handle
constexpr size_t UI_EVTIME = 16;    // the message's time stamp

constexpr int32_t EV_NONE = 0;
constexpr int32_t EV_KEY = 1;
constexpr int32_t EV_MOUSEDOWN = 2;
constexpr int32_t EV_MOUSEUP = 3;
constexpr int32_t EV_CLOSE = 4;
constexpr int32_t EV_MINIMIZED = 5;
constexpr int32_t EV_RESTORED = 18;
constexpr int32_t EV_MENU = 20;
constexpr int32_t EV_REDRAW = 21;
constexpr int32_t EV_CONTROL = 30;

// Takes at most one waiting message, lets its window handle it and fills
// UI_EVENT. An empty poll gives the processor away for a moment.
void UI_POLLEVENT();

// A callback answers whether it handled the message; if it did, result is
// what the window returns for it.
using UI_CALLBACKPROC = bool (*)(uint16_t window, uint16_t message, uint16_t wparam, int32_t lparam,
    int32_t& result);
constexpr int UI_ANYWINDOW = -1;
void UI_SETCALLBACK(int filter, uint16_t first, uint16_t last, UI_CALLBACKPROC procedure);
void UI_CLEARCALLBACKS();

// The window procedure of the numbered windows.
platform::Param UI_WINDOWPROC(platform::Handle window, uint16_t message, uint16_t wparam, platform::Param lparam);
// The callback search that every window of the services goes through first
// (the numbered windows and the alert box): the entry for the window, else
// for its parent and so on up, else for any window. True when a callback
// handled the message; result is then what the window returns.
bool UI_RUNCALLBACK(platform::Handle window, uint16_t message, uint16_t wparam, platform::Param lparam,
    platform::Param& result);
