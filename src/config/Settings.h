#pragma once

#include "shared/Settings.h"

#include <string>

// The settings file: where it is (X_INIFILE, in shared/Settings.h), and the
// reading and writing of the settings that shared/Settings.h holds.
extern std::string X_CURRENTPATH;
extern std::string X_MMV;

void P_LOADSETTINGS();
void P_CHECKRANGES();
void P_SAVESETTINGS();
