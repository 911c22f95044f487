#pragma once

#include "platform/Api.h"
#include "shared/ControlRows.h"

#include <cstdint>

extern int16_t W_XINNER3; // inner size of window 3, measured once
extern int16_t W_YINNER3;

// Window 3's controls as P_OPENPRACTICE makes them, in the order of
// creation, which is the order they are read in: the thirteen tables, the
// other factor's two ranges, within 10 and 20, fact families, bring back
// missed problems, OK and Save.
constexpr int PRACTICE_CONTROL_COUNT = 21;
extern const ControlRow PRACTICE_CONTROLS[PRACTICE_CONTROL_COUNT];

// Window 3 "Practice", hidden and centred on the screen, with its controls
// showing the choices, in the look of the configure window. It is current
// afterwards.
void P_OPENPRACTICE();

// Draws window 3 again after its background was erased: the frames and
// their captions. Window 3 must be current.
void P_DRAWPRACTICE();

// What a click on one of window 3's controls (301..321) does: a box or a
// range changes its choice at once, OK puts the window away, Save writes the
// choices to the settings file.
void P_PRACTICECONTROL(uint16_t id);
