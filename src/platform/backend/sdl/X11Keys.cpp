#include "X11Keys.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <array>
#include <cstdint>

namespace platform {

namespace {

// The older Cyrillic keysyms 0x6A1..0x6FF, as Unicode: Serbian, Macedonian,
// Ukrainian and Belarusian letters and the numero sign, then the Russian
// alphabet in the order of KOI8, small letters before capitals.
constexpr std::array<char16_t, 0x6FF - 0x6A1 + 1> CYRILLIC {
    0x0452, 0x0453, 0x0451, 0x0454, 0x0455, 0x0456, 0x0457, 0x0458, 0x0459, 0x045A, 0x045B, 0x045C, 0x0491,
    0x045E, 0x045F, 0x2116, // 0x6A1..0x6B0
    0x0402, 0x0403, 0x0401, 0x0404, 0x0405, 0x0406, 0x0407, 0x0408, 0x0409, 0x040A, 0x040B, 0x040C, 0x0490,
    0x040E, 0x040F, // 0x6B1..0x6BF
    0x044E, 0x0430, 0x0431, 0x0446, 0x0434, 0x0435, 0x0444, 0x0433, 0x0445, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x044F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0436, 0x0432, 0x044C, 0x044B,
    0x0437, 0x0448, 0x044D, 0x0449, 0x0447, 0x044A, // 0x6C0..0x6DF
    0x042E, 0x0410, 0x0411, 0x0426, 0x0414, 0x0415, 0x0424, 0x0413, 0x0425, 0x0418, 0x0419, 0x041A, 0x041B,
    0x041C, 0x041D, 0x041E, 0x041F, 0x042F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0416, 0x0412, 0x042C, 0x042B,
    0x0417, 0x0428, 0x042D, 0x0429, 0x0427, 0x042A, // 0x6E0..0x6FF
};

// The Greek alphabet's keysyms, capitals 0x7C1..0x7D9 and small letters
// 0x7E1..0x7F9, in the alphabet's order with the final sigma after sigma.
char32_t greek(unsigned long keysym)
{
    auto letter = [](unsigned long offset, char32_t alpha) -> char32_t {
        if (offset <= 16)
            return alpha + static_cast<char32_t>(offset); // alpha .. rho
        if (offset == 17)
            return alpha + 18; // sigma
        if (offset == 18)
            return alpha == 0x03B1 ? 0x03C2 : 0; // the final sigma has no capital
        return alpha + static_cast<char32_t>(offset); // tau .. omega
    };
    if (keysym >= 0x7C1 && keysym <= 0x7D9)
        return letter(keysym - 0x7C1, 0x0391);
    if (keysym >= 0x7E1 && keysym <= 0x7F9)
        return letter(keysym - 0x7E1, 0x03B1);
    return 0;
}

const XEvent* x11_key_of(const SDL_Event& event)
{
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return nullptr;
    const XEvent& x_event = event.syswm.msg->msg.x11.event;
    return x_event.type == KeyPress || x_event.type == KeyRelease ? &x_event : nullptr;
}

} // namespace

char32_t keysym_character(unsigned long keysym)
{
    if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF))
        return static_cast<char32_t>(keysym);
    if (keysym >= 0x01000100 && keysym <= 0x0110FFFF)
        return static_cast<char32_t>(keysym - 0x01000000);
    if (keysym >= 0x6A1 && keysym <= 0x6FF)
        return CYRILLIC[keysym - 0x6A1];
    return greek(keysym);
}

bool is_x11_key_event(const SDL_Event& event)
{
    return x11_key_of(event) != nullptr;
}

std::optional<char32_t> x11_key_character(const SDL_Event& event)
{
    const XEvent* x_event = x11_key_of(event);
    if (!x_event)
        return std::nullopt;
    const XKeyEvent& key = x_event->xkey;
    KeySym keysym = XkbKeycodeToKeysym(key.display, static_cast<KeyCode>(key.keycode),
        static_cast<int>(XkbGroupForCoreState(key.state)), 0);
    return keysym_character(keysym);
}

} // namespace platform
