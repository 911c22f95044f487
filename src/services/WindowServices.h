#pragma once

#include "platform/Api.h"

#include <cstdint>
#include <string>
#include <string_view>

// Empties the window table and registers the numbered windows' one class,
// whose windows hand their messages to procedure; takes the screen size.
void UI_STARTWINDOWS(platform::WindowProc procedure);

// Numbered windows 0..31; one of them is current.
void UI_OPENWINDOW(int16_t n, int x, int y, int w, int h);
void UI_SETWINDOWSTYLE(int16_t n, bool caption, bool system_menu, bool minimize_box);
void UI_SETTITLE(int16_t n, std::string_view text);
void UI_SHOWWINDOW(int16_t n, int16_t show);
void UI_MOVEWINDOW(int16_t n, int x, int y);
void UI_SELECTWINDOW(int16_t n);
int16_t UI_CURRENTWINDOW();
int16_t UI_INNERWIDTH();
int16_t UI_INNERHEIGHT();
int16_t UI_SCREENWIDTH();
int16_t UI_SCREENHEIGHT();
platform::Handle UI_WINDOWHANDLE(int16_t n);
platform::Handle UI_WINDOWDC(int16_t n);
void UI_PAINTNOW(int16_t n);
void UI_CLOSEWINDOW(int16_t n);
// The number 1..31 of the program window with this handle, 0 for none.
int16_t UI_WINDOWNUMBER(platform::Handle handle);
bool UI_PAINTPENDING(int16_t n);
// The handle in slot n, or 0 when the slot is free; never fatal.
platform::Handle UI_SLOTHANDLE(int16_t n);

// For the event processing and the program's end.
void UI_SETPAINTPENDING(int16_t n, bool pending);
int16_t UI_FIRSTPENDING();
void UI_CLOSEALLWINDOWS();

// The fatal error report: a message box with the number, then the end of
// the process with the number's low byte as its exit code. It closes every
// numbered window first, which is why it lives with the window table.
[[noreturn]] void UI_FATALERROR(int number);
// The numbers the services themselves report.
constexpr int UI_ERRNOWINDOW = -12;      // a window or its drawing context cannot be made
constexpr int UI_ERRWINDOWNUMBER = 48;   // a window number above 31
constexpr int UI_ERRFREESLOT = 49;       // a window needed where the slot is free
constexpr int UI_ERRARGUMENT = 3;        // the callback table is full; the logarithm of a negative number
// The normal end: every numbered window closed, exit code 0.
[[noreturn]] void UI_QUIT();
