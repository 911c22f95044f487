/*
 * Converts text between Windows-1252 bytes and Unicode one character at a time. The reverse
 * direction searches through the forward mapping, so the two cannot disagree.
 */
#include "Codepage.h"

#include "Utf8.h"

#include <array>

namespace platform {

namespace {

// Only 0x80..0x9F differ from Latin-1; zero marks the undefined bytes.
constexpr std::array<char32_t, 32> HIGH_CONTROL_RANGE = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0, // 0x88
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178, // 0x98
};

} // namespace

char32_t Codepage::to_unicode(uint8_t byte)
{
    if (byte < 0x80 || byte >= 0xA0)
        return byte;
    char32_t mapped = HIGH_CONTROL_RANGE[byte - 0x80];
    return mapped != 0 ? mapped : byte;
}

std::optional<uint8_t> Codepage::from_unicode(char32_t code_point)
{
    // These ranges equal Latin-1, so the value is the byte; U+0080 to U+009F must go through the
    // search.
    if (code_point < 0x80 || (code_point >= 0xA0 && code_point <= 0xFF))
        return static_cast<uint8_t>(code_point);
    // U+20AC matches at i = 0 and gives 0x80; U+0081 gives 0x81, but U+0080 finds nothing, since
    // byte 0x80 means U+20AC.
    for (size_t i = 0; i < HIGH_CONTROL_RANGE.size(); ++i) {
        auto byte = static_cast<uint8_t>(0x80 + i);
        if (to_unicode(byte) == code_point)
            return byte;
    }
    return std::nullopt;
}

std::string Codepage::from_utf8(std::string_view utf8)
{
    std::string bytes;
    bytes.reserve(utf8.size());
    // The decoder moves the index on.
    for (size_t index = 0; index < utf8.size();) {
        if (std::optional<uint8_t> byte = from_unicode(utf8::decode(utf8, index)))
            bytes.push_back(static_cast<char>(*byte));
    }
    return bytes;
}

std::string Codepage::to_utf8(std::string_view bytes)
{
    std::string text;
    // Only a lower bound: byte 0x80 becomes three bytes.
    text.reserve(bytes.size());
    for (char byte : bytes)
        utf8::append(text, to_unicode(static_cast<uint8_t>(byte)));
    return text;
}

} // namespace platform
