#pragma once

#include <optional>

union SDL_Event;

namespace platform {

// The character a key gives in the keyboard layout in use now. SDL reads the
// layout once, as the program starts: on a keyboard of two layouts (us and
// ru, say) switched after the start, it goes on naming each key as the first
// layout has it, so that Alt with the Russian letter of a menu item came as
// Alt with a Latin one. X tells with each press which layout (XKB's group)
// it was made in.

// For X's own record of a key press or release (an SDL_SYSWMEVENT, which
// SDL sends just before the key's event): the character the key gives
// unshifted in the layout of that moment, or 0 where it gives none. Nothing
// for any other event.
std::optional<char32_t> x11_key_character(const SDL_Event& event);

// Whether the event is X's record of a key press or release, which the
// event filter lets through for the key's character.
bool is_x11_key_event(const SDL_Event& event);

// The character of an X keysym: the Latin-1 ones, those that name a Unicode
// character, and the Cyrillic and Greek letters of the older keysyms that
// the Russian, Ukrainian and Greek layouts give; 0 for any other.
char32_t keysym_character(unsigned long keysym);

} // namespace platform
