#pragma once

// The program's services over the platform: numbered windows, controls by
// id, keys that press controls, the one event record, callbacks, the fatal
// error report, the alert box, drawing and fonts, the random source.

#include "services/Alert.h"
#include "services/AnswerKeys.h"
#include "services/ControlServices.h"
#include "services/Drawing.h"
#include "services/Events.h"
#include "services/Language.h"
#include "services/Numbers.h"
#include "services/WindowServices.h"

// Makes the services ready: the window table and its class, the event
// record, the callbacks and answer keys emptied, the first seeding of the
// random source. Runs once, before the program.
void UI_STARTSERVICES();
