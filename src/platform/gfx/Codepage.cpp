#include "Codepage.h"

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

// Decodes one UTF-8 sequence at text[index], advancing index past it;
// returns nothing for a malformed or overlong sequence.
std::optional<char32_t> decode_utf8(std::string_view text, size_t& index)
{
    auto lead = static_cast<uint8_t>(text[index++]);
    if (lead < 0x80)
        return lead;
    int continuation = lead >= 0xF0 && lead < 0xF8 ? 3 : (lead >= 0xE0 ? 2 : (lead >= 0xC2 ? 1 : -1));
    if (continuation < 0 || lead >= 0xF8)
        return std::nullopt;
    char32_t code_point = lead & (0x3F >> continuation);
    for (int i = 0; i < continuation; ++i) {
        if (index >= text.size() || (static_cast<uint8_t>(text[index]) & 0xC0) != 0x80)
            return std::nullopt;
        code_point = (code_point << 6) | (static_cast<uint8_t>(text[index++]) & 0x3F);
    }
    constexpr char32_t SMALLEST[] = { 0, 0x80, 0x800, 0x10000 };
    if (code_point < SMALLEST[continuation] || code_point > 0x10FFFF)
        return std::nullopt;
    return code_point;
}

void append_utf8(std::string& out, char32_t code_point)
{
    auto put = [&out](char32_t bits) { out.push_back(static_cast<char>(bits)); };
    if (code_point < 0x80) {
        put(code_point);
    } else if (code_point < 0x800) {
        put(0xC0 | (code_point >> 6));
        put(0x80 | (code_point & 0x3F));
    } else {
        put(0xE0 | (code_point >> 12));
        put(0x80 | ((code_point >> 6) & 0x3F));
        put(0x80 | (code_point & 0x3F));
    }
}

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
    if (code_point < 0x80 || (code_point >= 0xA0 && code_point <= 0xFF))
        return static_cast<uint8_t>(code_point);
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
    size_t index = 0;
    while (index < utf8.size()) {
        std::optional<char32_t> code_point = decode_utf8(utf8, index);
        if (!code_point)
            continue;
        if (std::optional<uint8_t> byte = from_unicode(*code_point))
            bytes.push_back(static_cast<char>(*byte));
    }
    return bytes;
}

std::string Codepage::to_utf8(std::string_view bytes)
{
    std::string utf8;
    utf8.reserve(bytes.size());
    for (char byte : bytes)
        append_utf8(utf8, to_unicode(static_cast<uint8_t>(byte)));
    return utf8;
}

} // namespace platform
