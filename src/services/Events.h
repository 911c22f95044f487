#pragma once

#include "platform/Api.h"

#include <array>
#include <cstdint>

// The one event record that each poll fills.
extern std::array<int32_t, 21> UI_EVENT;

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
