/*
 * Translates SDL mouse, keyboard and text events into the platform's InputEvent. Nothing here
 * holds state: a result depends only on the arguments, and an event with no counterpart yields
 * nullopt. A key is named by letter_code from the current layout's character first, then by
 * key_code from SDL's own key name. Callers are expected to sort events by kind beforehand, since
 * the functions read the union member that belongs to their kind without checking the type in
 * full.
 */
#include "SdlInput.h"

#include "platform/gfx/Utf8.h"

namespace platform {

uint32_t SdlInput::window_of_mouse_event(const SDL_Event& event)
{
    return event.type == SDL_MOUSEMOTION ? event.motion.windowID : event.button.windowID;
}

std::optional<InputEvent> SdlInput::mouse_event(const SDL_Event& event, Point window_origin)
{
    // Anything that is not a motion is read as a button event, so only motion, press and release
    // events may be passed in.
    InputEvent input;
    Point local;
    if (event.type == SDL_MOUSEMOTION) {
        local = { event.motion.x, event.motion.y };
        input.type = InputEvent::Type::mouse_move;
    } else {
        local = { event.button.x, event.button.y };
        if (event.button.button == SDL_BUTTON_LEFT)
            input.button = mouse::LEFT;
        else if (event.button.button == SDL_BUTTON_RIGHT)
            input.button = mouse::RIGHT;
        else
            return std::nullopt;
        bool down = event.type == SDL_MOUSEBUTTONDOWN;
        input.type = down ? InputEvent::Type::mouse_down : InputEvent::Type::mouse_up;
        // SDL counts the clicks of a series, so the third quick press has clicks 3 and is no
        // double click. The release is left out because it carries the count too.
        input.double_click = down && event.button.clicks == 2;
    }
    // SDL gives positions relative to the window: with the origin at (100, 50), a local (10, 5)
    // becomes (110, 55).
    input.position = { window_origin.x + local.x, window_origin.y + local.y };
    return input;
}

uint16_t SdlInput::letter_code(char32_t character)
{
    char32_t small = utf8::fold_case(character);
    // Either case gives the capital's code: 'Q' folds to 'q', which is 16 past 'a', and 'A' + 16
    // is 'Q'.
    if (small >= 'a' && small <= 'z')
        return static_cast<uint16_t>(small - 'a' + 'A');
    // The range is tested before the cast, which would otherwise cut U+10430 down to 0x0430, a
    // different letter. Letters beyond ASCII keep the folded form as their code.
    if (small < 0x10000 && key::is_letter_beyond_ascii(static_cast<uint16_t>(small)))
        return static_cast<uint16_t>(small);
    return 0;
}

std::optional<InputEvent> SdlInput::key_event(const SDL_Event& event, char32_t layout_character)
{
    uint16_t code = letter_code(layout_character);
    // Digits, editing keys and an unknown character (0) end up here, as does a layout character
    // that is no letter with a code.
    if (code == 0)
        code = key_code(event.key.keysym.sym);
    if (code == 0)
        return std::nullopt;
    InputEvent input;
    input.type = event.type == SDL_KEYDOWN ? InputEvent::Type::key_down : InputEvent::Type::key_up;
    input.key = code;
    input.modifiers = modifiers(event.key.keysym.mod);
    return input;
}

std::optional<InputEvent> SdlInput::text_event(const SDL_Event& event)
{
    // Repaired first, so that the emptiness test looks at what would really be handed on.
    std::string bytes = utf8::repaired(event.text.text);
    if (bytes.empty())
        return std::nullopt;
    InputEvent input;
    input.type = InputEvent::Type::text;
    input.text = std::move(bytes);
    return input;
}

uint16_t SdlInput::key_code(SDL_Keycode key)
{
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<uint16_t>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<uint16_t>('0' + (key - SDLK_0));
    // SDL names keys without a character by values from 1 << 30 up, so the bound keeps those out
    // of the cast.
    if (key < 0x10000 && key::is_letter_beyond_ascii(static_cast<uint16_t>(key)))
        return static_cast<uint16_t>(key);
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<uint16_t>(key::F1 + (key - SDLK_F1));
    // The keypad's digits count as digits whatever Num Lock says: the
    // program only reads them as numbers.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return static_cast<uint16_t>('1' + (key - SDLK_KP_1));
    switch (key) {
    // SDL numbers the keypad's 0 after its 9, so the range above, counted from '1', cannot take it
    // in.
    case SDLK_KP_0:
        return '0';
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return key::ENTER;
    case SDLK_ESCAPE:
        return key::ESCAPE;
    case SDLK_TAB:
        return key::TAB;
    case SDLK_BACKSPACE:
        return key::BACKSPACE;
    case SDLK_SPACE:
        return key::SPACE;
    case SDLK_DELETE:
        return key::DELETE;
    case SDLK_INSERT:
        return key::INSERT;
    case SDLK_LEFT:
        return key::LEFT;
    case SDLK_RIGHT:
        return key::RIGHT;
    case SDLK_UP:
        return key::UP;
    case SDLK_DOWN:
        return key::DOWN;
    case SDLK_HOME:
        return key::HOME;
    case SDLK_END:
        return key::END;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return key::SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return key::CONTROL;
    case SDLK_LALT:
    case SDLK_RALT:
        return key::ALT;
    default:
        return 0;
    }
}

int64_t SdlInput::modifiers(uint16_t sdl_modifiers)
{
    int64_t bits = 0;
    if (sdl_modifiers & KMOD_SHIFT)
        bits |= key::WITH_SHIFT;
    if (sdl_modifiers & KMOD_CTRL)
        bits |= key::WITH_CONTROL;
    // Alt goes through the AltGr test, so a character typed with AltGr is not taken for an Alt
    // shortcut.
    if (is_shortcut_alt(sdl_modifiers))
        bits |= key::WITH_ALT;
    return bits;
}

bool SdlInput::is_shortcut_alt(uint16_t sdl_modifiers)
{
    // AltGr arrives as the mode switch on many layouts and types characters.
    return (sdl_modifiers & KMOD_ALT) && !(sdl_modifiers & KMOD_MODE);
}

} // namespace platform
