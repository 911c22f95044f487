#pragma once

#include "platform/Api.h"

#include <cstdint>

extern int16_t W_CURRENTWINDOW;
extern int16_t W_HCTRL;
extern int16_t W_CTRLFLAG;
extern int32_t L_VCOLOR;

// The program: its start-up, then its one event loop. It never returns;
// the process ends inside the program's end.
[[noreturn]] void P_MAIN();

// Gives the configure window's controls their colours.
bool P_CALLBACK(uint16_t window, uint16_t message, uint16_t wparam, int32_t lparam, int32_t& result);

// One turn of the event loop: a poll and its dispatch.
void P_LOOPTURN();
