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

// Control classes and styles.
constexpr int16_t UI_STATIC = 1;
constexpr int16_t UI_BUTTON = 2;
constexpr int16_t UI_EDIT = 3;

constexpr uint16_t UI_CENTERED = 0x0001;     // static text
constexpr uint16_t UI_OWNERDRAWN = 0x0002;   // push button drawn by the services
constexpr uint16_t UI_AUTOCHECKBOX = 0x0004;
constexpr uint16_t UI_AUTORADIO = 0x0008;
constexpr uint16_t UI_GROUPSTART = 0x0010;
constexpr uint16_t UI_BORDERED = 0x0020;     // edit field: one line, left-aligned, bordered

platform::Handle UI_CREATECONTROL(std::string_view text, uint16_t id, int16_t control_class, uint16_t style, int x,
    int y, int w, int h);
platform::Handle UI_FINDCONTROL(uint16_t id);
void UI_SETCHECK(uint16_t id, int16_t state);
int16_t UI_GETCHECK(uint16_t id);
void UI_SETTEXT(platform::Handle handle, std::string_view text);
std::string UI_GETTEXT(platform::Handle handle);

// The three-dimensional face of an owner-drawn button whose text begins with "S".
void UI_DRAWSFACE(platform::Handle button, platform::Handle context, int w, int h, bool pressed, bool focused);

// For the event processing and the program's end.
void UI_SETPAINTPENDING(int16_t n, bool pending);
int16_t UI_FIRSTPENDING();
void UI_CLOSEALLWINDOWS();
