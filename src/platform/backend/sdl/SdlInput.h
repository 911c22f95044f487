#pragma once

#include "platform/backend/Backend.h"

#include <SDL_events.h>

#include <cstdint>
#include <optional>

namespace platform {

// How SDL's mouse, keys and typed text read as the platform's input: screen
// positions, key codes (letters as their upper-case ASCII codes, digits, the
// editing and moving keys, F1..F12 and the modifiers themselves) and
// Windows-1252 text.
class SdlInput {
public:
    static uint32_t window_of_mouse_event(const SDL_Event& event);
    // window_origin is the screen position of the event's window; nothing
    // for buttons the platform does not know.
    static std::optional<InputEvent> mouse_event(const SDL_Event& event, Point window_origin);
    // Nothing for keys the platform has no code for. A letter that the key
    // gives in the layout in use now (layout_character, 0 when unknown) names
    // the key, rather than SDL's name for it in the layout it started with.
    static std::optional<InputEvent> key_event(const SDL_Event& event, char32_t layout_character = 0);
    // The letter's key code, or 0 when the character is no letter a key
    // code is kept for.
    static uint16_t letter_code(char32_t character);
    // Nothing when no character of the text has a byte in the code page.
    static std::optional<InputEvent> text_event(const SDL_Event& event);

    // 0 for a key the platform has no code for.
    static uint16_t key_code(SDL_Keycode key);
    static int64_t modifiers(uint16_t sdl_modifiers);
    // Alt held for a shortcut, as against the AltGr that types characters.
    static bool is_shortcut_alt(uint16_t sdl_modifiers);
};

} // namespace platform
