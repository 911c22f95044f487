/*
 * Defines the settings with their built-in defaults.
 */
#include "shared/Settings.h"

int16_t W_ADDMIN = 0;
int16_t W_ADDMAX = 20;
int16_t W_SUBMIN = 0;
int16_t W_SUBMAX = 20;
int16_t W_MULMIN = 0;
int16_t W_MULMAX = 10;
int16_t W_DIVMIN = 0;
int16_t W_DIVMAX = 10;
int16_t W_TYPE = 15;
std::string X_REPORT;
std::string X_INIFILE;

std::string P_REPORTNAME()
{
    // Without a NUL, find gives npos and the whole string is the name.
    return X_REPORT.substr(0, X_REPORT.find('\0'));
}
