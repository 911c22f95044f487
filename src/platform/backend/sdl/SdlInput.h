#pragma once

#include "platform/Message.h"

#include <SDL_keyboard.h>

#include <cstdint>

namespace platform {

// How SDL's keys and modifiers read as the platform's key codes: letters as
// their upper-case ASCII codes, digits, the editing and moving keys, F1..F12
// and the modifiers themselves.
class SdlInput {
public:
    // 0 for a key the platform has no code for.
    static uint16_t key_code(SDL_Keycode key);
    static Param modifiers(uint16_t sdl_modifiers);
    // Alt held for a shortcut, as against the AltGr that types characters.
    static bool is_shortcut_alt(uint16_t sdl_modifiers);
};

} // namespace platform
