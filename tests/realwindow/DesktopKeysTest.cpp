// The characters of X's keysyms, checked against X's own list of them.

#include "platform/backend/sdl/SdlInput.h"
#include "platform/backend/sdl/X11Keys.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// The letters' keysyms that a keyboard layout gives: Latin-1, the older
// Cyrillic ones and the Greek alphabet.
bool in_the_tables(unsigned long keysym)
{
    return (keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF)
        || (keysym >= 0x6A1 && keysym <= 0x6FF) || (keysym >= 0x7C1 && keysym <= 0x7D9)
        || (keysym >= 0x7E1 && keysym <= 0x7F9);
}

} // namespace

// keysymdef.h names each keysym's Unicode character in a comment
// ("U+043D CYRILLIC SMALL LETTER EN"); every one of the tables is checked.
TEST(DesktopKeys, KeysymsGiveTheCharactersXNamesForThem)
{
    std::ifstream header("/usr/include/X11/keysymdef.h");
    if (!header)
        GTEST_SKIP() << "X's keysymdef.h is not installed (x11proto-dev)";
    int checked = 0;
    for (std::string text; std::getline(header, text);) {
        // "/*(U+...)" marks a character that only resembles the keysym's.
        unsigned long keysym = 0, code = 0;
        if (std::sscanf(text.c_str(), "#define XK_%*s 0x%lx /* U+%lx", &keysym, &code) != 2 || !in_the_tables(keysym))
            continue;
        EXPECT_EQ(platform::keysym_character(keysym), code) << text;
        ++checked;
    }
    EXPECT_GT(checked, 300);
    EXPECT_EQ(platform::keysym_character(0x1000492), 0x492u) << "a keysym that names its Unicode character";
    EXPECT_EQ(platform::keysym_character(0xFF0D), 0u) << "Return gives no character";
}

// The letter a key gives names it: a Latin one by its capital, a Cyrillic
// or Greek one by its small letter; anything else leaves SDL's name.
TEST(DesktopKeys, LettersNameTheirKeys)
{
    using platform::SdlInput;
    EXPECT_EQ(SdlInput::letter_code(U'y'), 'Y');
    EXPECT_EQ(SdlInput::letter_code(U'Y'), 'Y');
    EXPECT_EQ(SdlInput::letter_code(U'\u043D'), 0x43D); // н
    EXPECT_EQ(SdlInput::letter_code(U'\u041D'), 0x43D); // Н
    EXPECT_EQ(SdlInput::letter_code(U'\u00E9'), 0xE9);  // é
    EXPECT_EQ(SdlInput::letter_code(U'1'), 0);
    EXPECT_EQ(SdlInput::letter_code(U';'), 0);
    EXPECT_EQ(SdlInput::letter_code(0), 0);
}
