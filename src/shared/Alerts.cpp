/*
 * Defines the result and the text buffer that the alerts share.
 */
#include "shared/Alerts.h"

int16_t W_DUMMY = 0;
std::string X_MSG;
