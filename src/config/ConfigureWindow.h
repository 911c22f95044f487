#pragma once

#include "platform/Api.h"
#include "shared/ControlRows.h"

#include <cstdint>

// The kind whose range the fields show (1 addition .. 4 division, 0 none),
// and the kind just chosen with a range selector.
extern int16_t W_OLDCHOICE;
extern int16_t W_NEWCHOICE;
extern platform::Handle W_HMIN; // the Minimum field, control 209
extern platform::Handle W_HMAX; // the Maximum field, control 210
extern int16_t W_XINNER2;       // inner size of window 2, measured once
extern int16_t W_YINNER2;

// Window 2's controls as P_OPENCONFIGURE makes them: the fifteen, in the order of creation, which is also the order of the children.
extern const ControlRow CONFIGURE_CONTROLS[15];

// Window 2 "Configure the Problems", hidden and centred on the screen, with
// its fifteen controls; the check boxes show W_TYPE. It is current afterwards.
void P_OPENCONFIGURE();

// Draws window 2 again after its background was erased: the frames and
// their captions. Window 2 must be current.
void P_DRAWCONFIGURE();

// What a click on a kind check box (212..215), a range selector (201..204),
// OK (207), Help (208) or Save (211) does.
void P_CONFIGURECONTROL(uint16_t id);

// Takes the fields back into the range of the kind shown, then puts the
// ranges in order.
void P_GETOLDRANGES();

// Shows the range of the kind just chosen and makes it the kind shown.
void P_SETNEWRANGES();
