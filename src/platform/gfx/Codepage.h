#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Windows-1252, one byte a character: the form the report is stored in,
// while the screen takes UTF-8.
class Codepage {
public:
    // The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90,
    // 0x9D) map to the C1 control characters of the same value, so that every
    // byte survives a round trip.
    static char32_t to_unicode(uint8_t byte);
    // The byte for a code point, or nothing when the code page has none.
    static std::optional<uint8_t> from_unicode(char32_t code_point);

    // Characters the code page cannot hold are dropped; a malformed byte
    // stands for its own character, as on the screen, and so stays as it is.
    static std::string from_utf8(std::string_view utf8);
    static std::string to_utf8(std::string_view bytes);
};

} // namespace platform
