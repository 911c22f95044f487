#pragma once

#include <cstdint>
#include <string>

// The drill's settings, which config/Settings.h reads once at start-up and
// writes back on Save: the range of each kind and the kinds asked.
extern int16_t W_ADDMIN;
extern int16_t W_ADDMAX;
extern int16_t W_SUBMIN;
extern int16_t W_SUBMAX;
extern int16_t W_MULMIN;
extern int16_t W_MULMAX;
extern int16_t W_DIVMIN;
extern int16_t W_DIVMAX;
extern int16_t W_TYPE;
extern std::string X_REPORT;      // 150 characters or more; the name ends at the first NUL
// The settings file's path, fixed at start-up: every read and every Save
// uses it, the practice's section as much as the drill's.
extern std::string X_INIFILE;

// The report file's name: the characters of X_REPORT before its first NUL.
std::string P_REPORTNAME();
