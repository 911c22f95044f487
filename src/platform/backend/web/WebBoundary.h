#pragma once

#include "platform/backend/Input.h"

#include <cstddef>
#include <cstdint>

// What the page's script and the program share, defined here alone: the
// numbers of the input events and of the keys the page's events become, and
// the fields of an event as the page lays them in the program's memory. The
// build writes them out as the script's numbrioBoundary (web/Boundary.cpp),
// so the page's code names them and copies no number: an enum reordered
// here changes the script with it.

namespace platform::web {

// An event as the page hands it over, each field a 32-bit word.
struct EventFields {
    int32_t type;
    int32_t window;
    int32_t x;
    int32_t y;
    int32_t button;
    int32_t key;
    int32_t modifiers;
    int32_t double_click;
};
static_assert(sizeof(EventFields) == 8 * sizeof(int32_t), "the page writes the fields as 32-bit words in a row");

struct Named {
    const char* name;
    int value;
};

// The fields, by the names the page writes them under, as 32-bit words
// from the event's start.
inline constexpr Named EVENT_FIELDS[] = {
    { "type", offsetof(EventFields, type) / 4 },
    { "window", offsetof(EventFields, window) / 4 },
    { "x", offsetof(EventFields, x) / 4 },
    { "y", offsetof(EventFields, y) / 4 },
    { "button", offsetof(EventFields, button) / 4 },
    { "key", offsetof(EventFields, key) / 4 },
    { "modifiers", offsetof(EventFields, modifiers) / 4 },
    { "double_click", offsetof(EventFields, double_click) / 4 },
};

constexpr int type_number(InputEvent::Type type) { return static_cast<int>(type); }

// The kinds of event, by their names in InputEvent::Type.
inline constexpr Named EVENT_TYPES[] = {
    { "mouse_move", type_number(InputEvent::Type::mouse_move) },
    { "mouse_down", type_number(InputEvent::Type::mouse_down) },
    { "mouse_up", type_number(InputEvent::Type::mouse_up) },
    { "key_down", type_number(InputEvent::Type::key_down) },
    { "key_up", type_number(InputEvent::Type::key_up) },
    { "text", type_number(InputEvent::Type::text) },
    { "close_request", type_number(InputEvent::Type::close_request) },
    { "minimized", type_number(InputEvent::Type::minimized) },
    { "restored", type_number(InputEvent::Type::restored) },
    { "focus_lost", type_number(InputEvent::Type::focus_lost) },
    { "moved", type_number(InputEvent::Type::moved) },
    { "screen_changed", type_number(InputEvent::Type::screen_changed) },
};

// The keys that are neither letters nor digits, by the names the page's
// keyboard events give where they lie (KeyboardEvent.code), and F1, which
// F2..F12 follow; letters and digits are their upper-case ASCII codes.
inline constexpr Named KEYS[] = {
    { "Backspace", key::BACKSPACE },
    { "Tab", key::TAB },
    { "Enter", key::ENTER },
    { "NumpadEnter", key::ENTER },
    { "Escape", key::ESCAPE },
    { "Space", key::SPACE },
    { "ArrowLeft", key::LEFT },
    { "ArrowRight", key::RIGHT },
    { "ArrowUp", key::UP },
    { "ArrowDown", key::DOWN },
    { "Home", key::HOME },
    { "End", key::END },
    { "Delete", key::DELETE },
    { "Insert", key::INSERT },
    { "ShiftLeft", key::SHIFT },
    { "ShiftRight", key::SHIFT },
    { "ControlLeft", key::CONTROL },
    { "ControlRight", key::CONTROL },
    { "AltLeft", key::ALT },
    { "AltRight", key::ALT },
    { "F1", key::F1 },
};

// The mouse buttons.
inline constexpr Named BUTTONS[] = {
    { "left", mouse::LEFT },
    { "right", mouse::RIGHT },
};

// The modifier bits of a key event.
inline constexpr Named MODIFIERS[] = {
    { "shift", static_cast<int>(key::WITH_SHIFT) },
    { "control", static_cast<int>(key::WITH_CONTROL) },
    { "alt", static_cast<int>(key::WITH_ALT) },
};

} // namespace platform::web
