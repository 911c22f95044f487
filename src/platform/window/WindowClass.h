#pragma once

#include "Message.h"

#include <memory>
#include <string>

namespace platform {

class Control;

// What the windows made from one class share; changing the background brush
// through one of them changes it for all.
struct WindowClass {
    std::string name;
    WindowProc procedure = nullptr;
    Handle background = 0; // brush; 0 leaves the area as it was
    Handle icon = 0;
    bool arrow_cursor = true;
    // The platform's own button, static and edit classes make a control
    // object for each window; their procedure hands messages to it.
    std::unique_ptr<Control> (*make_control)(Handle window) = nullptr;
};

} // namespace platform
