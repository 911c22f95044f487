/*
 * Defines the shared handles and sizes, zero until start-up fills them.
 */
#include "shared/Handles.h"

int16_t W_W = 0;
int16_t W_H = 0;
platform::Handle W_HICON = 0;
platform::Handle W_FNT1 = 0;
platform::Handle W_FNT2 = 0;
platform::Handle W_MNUMAIN = 0;
int16_t W_XINNER1 = 0;
int16_t W_YINNER1 = 0;
