#pragma once

#include "platform/Api.h"

#include <cstdint>
#include <string>
#include <string_view>

// Controls made in the current window and found again by id in the numbered
// windows: their classes and styles, and the calls on them.
constexpr int16_t UI_STATIC = 1;
constexpr int16_t UI_BUTTON = 2;
constexpr int16_t UI_EDIT = 3;

constexpr uint16_t UI_CENTERED = 0x0001;     // static text
constexpr uint16_t UI_OWNERDRAWN = 0x0002;   // push button drawn by the services
constexpr uint16_t UI_AUTOCHECKBOX = 0x0004;
constexpr uint16_t UI_AUTORADIO = 0x0008;
constexpr uint16_t UI_GROUPSTART = 0x0010;
constexpr uint16_t UI_BORDERED = 0x0020;     // edit field: one line, left-aligned, bordered
constexpr uint16_t UI_TABSTOP = 0x0040;      // Tab stops there in a window given dialog keys

platform::Handle UI_CREATECONTROL(std::string_view text, uint16_t id, int16_t control_class, uint16_t style, int x,
    int y, int w, int h);
platform::Handle UI_FINDCONTROL(uint16_t id);
void UI_SETCHECK(uint16_t id, int16_t state);
int16_t UI_GETCHECK(uint16_t id);
void UI_SETTEXT(platform::Handle handle, std::string_view text);
std::string UI_GETTEXT(platform::Handle handle);

// Gives window n the keyboard of a dialog (Tab among its tab stops, the
// arrows within a group, Enter on the focused push button or else the
// default one, Escape on the cancel one); 0 for no default or no cancel.
void UI_SETDIALOGKEYS(int16_t n, uint16_t default_id, uint16_t cancel_id);

// The three-dimensional face of an owner-drawn button whose text begins with "S".
void UI_DRAWSFACE(platform::Handle button, platform::Handle context, int w, int h, bool pressed, bool focused);
