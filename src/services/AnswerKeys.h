#pragma once

#include "platform/Api.h"

#include <cstdint>

// Keys 1 to count (the top row and the keypad alike) press the controls
// first_id .. first_id + count - 1 of window n, while the keyboard is in
// that window. One window at a time has such keys; count 0 takes them away.
void UI_SETKEYBUTTONS(int16_t n, uint16_t first_id, int16_t count);

// Called by the poll with each message after its window has had it.
void UI_KEYBUTTON(const platform::Message& message);

// The key that presses control id of the window ('1' ...), or 0 for none:
// what a screen reader gives as the control's shortcut.
char UI_BUTTONKEY(platform::Handle window, uint16_t id);
