#pragma once

#include <cstdint>
#include <string>

extern std::string X_MSG0;
extern std::string X_MSG1;
extern std::string X_MSG2;
extern std::string X_MSG3;

// The program's only way out: the totals and the report when anything was
// answered, then the release of fonts, menu and windows, and the end.
[[noreturn]] void P_ENDITALL();

// The block of lines this run adds to the report file, line ends included.
std::string P_REPORTBLOCK();
