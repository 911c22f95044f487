#pragma once

#include "platform/system/FileOps.h"

#include <string>

namespace platform {

// Whether a search of the folder finds an ordinary file of that name: not a
// folder, not a device. A name with a leading dot counts like any other, so
// that a report kept under such a name is added to, never emptied. A
// symbolic link counts by its target, and a link whose target does not
// exist yet counts too: a write through it makes that file.
bool file_exists(const std::string& name);

// The user's home folder: $HOME, else the one the user database gives;
// empty when neither says.
std::string home_folder();

} // namespace platform
