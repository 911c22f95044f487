#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The program's text is 8-bit Windows-1252: one byte a character. Glyphs are
// found by Unicode code point, and the desktop hands typed text over as UTF-8,
// so both directions are needed.
class Codepage {
public:
    // The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90,
    // 0x9D) map to the C1 control characters of the same value, so that every
    // byte survives a round trip.
    static char32_t to_unicode(uint8_t byte);
    // The byte for a code point, or nothing when the code page has none.
    static std::optional<uint8_t> from_unicode(char32_t code_point);

    // Characters the code page cannot hold, and malformed sequences, are
    // dropped: typed text should lose a stray symbol rather than gain a wrong one.
    static std::string from_utf8(std::string_view utf8);
    static std::string to_utf8(std::string_view bytes);
};

} // namespace platform
