#pragma once

#include "platform/Api.h"

#include <cstdint>
#include <string>

extern std::string X_MSG0;
extern std::string X_MSG1;
extern std::string X_MSG2;
extern std::string X_MSG3;

// The program's only way out: the totals and the report when anything was
// answered, then the release of fonts, menu and windows, and the end.
[[noreturn]] void P_ENDITALL();

// The end when the desktop's session ends under the program (a signal, the
// display gone): the block as Quit writes it, then the process ends as the
// session's end asks.
[[noreturn]] void P_ENDSESSION(const platform::SessionEnd& end);

// The block of lines this run adds to the report file, line ends included.
std::string P_REPORTBLOCK();
