#pragma once

#include "platform/window/Control.h"
#include "platform/window/ControlAccess.h"
#include "platform/window/WindowApi.h"

#include <memory>
#include <string>

namespace platform {

// The control of type T attached to a window, or nullptr.
template<typename T>
T* control_of(Handle window)
{
    return dynamic_cast<T*>(control_behind(window));
}

// The procedure of every class whose windows carry a control: each message
// goes to the control.
Param control_procedure(Handle window, uint16_t message, uint16_t wparam, Param lparam);

// A class of the platform's own, each of whose windows gets a T.
template<typename T>
void register_control_class(std::string name)
{
    WindowClass control_class;
    control_class.name = std::move(name);
    control_class.procedure = &control_procedure;
    control_class.make_control = [](Handle window) -> std::unique_ptr<Control> { return std::make_unique<T>(window); };
    register_class(std::move(control_class));
}

} // namespace platform
