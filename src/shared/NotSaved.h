#pragma once

#include "platform/Api.h"

// Says that a Save did not reach the settings file, naming the file and the
// reason, and that the file was left as it was: a Save that the disk or the
// file refuses keeps no one believing the settings kept when they were not.
void P_SAYNOTSAVED(const platform::ProfileFailure& failure);
