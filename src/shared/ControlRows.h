#pragma once

#include <cstdint>
#include <string>

// A control of a window as its P_OPENxxx makes it: its class and style
// (services/ControlServices.h), its English text, translated where it is
// shown, and its place in the inner area. The configure window and the
// Practice window each make theirs from a table of these.
struct ControlRow {
    uint16_t id;
    int16_t control_class;
    uint16_t style;
    const char* text;
    int left, top, width, height;
};

// The row's text as its control shows it: translated, and for an
// owner-drawn button with the leading "S" that chooses its look, which is
// no letter of its caption.
std::string P_SHOWNTEXT(const ControlRow& row);

// A frame's caption, translated, with a blank at each end, which widen its
// grey band over the frame's top line.
std::string P_FRAMECAPTION(const char* english);
