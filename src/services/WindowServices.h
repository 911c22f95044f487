#pragma once

#include "platform/Api.h"

#include <cstdint>
#include <string>
#include <string_view>

// Makes the services ready: the shared window class, the first seeding of
// the random source and the screen size. Runs once, before the program.
void UI_STARTSERVICES();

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
