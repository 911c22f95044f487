/*
 * Turns a file's bytes into UTF-8 text and back, keeping what a byte-for-byte round trip needs.
 * The opening bytes pick the kind, and for UTF-16 a trailing odd byte is stored in the object.
 * Decoding then drops the mark and rewrites 16-bit units as UTF-8, while encoding puts the mark
 * back, splits the text into characters and appends the stored byte. The object that examined a
 * file must therefore also encode its text. For plain bytes both directions are a straight copy.
 */
#include "TextEncoding.h"

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {

constexpr std::string_view LITTLE_ENDIAN_MARK = "\xFF\xFE";
constexpr std::string_view BIG_ENDIAN_MARK = "\xFE\xFF";

bool is_high_surrogate(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Accepts surrogate numbers too: 0xD800 comes out as ED A0 80, which next_code reads back as
// 0xD800.
void put_utf8(std::string& out, uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// False past the end of the text, so a sequence cut short fails its test before bits() can read
// beyond it.
bool is_continuation(std::string_view text, size_t at, unsigned char low = 0x80, unsigned char high = 0xBF)
{
    if (at >= text.size())
        return false;
    auto byte = static_cast<unsigned char>(text[at]);
    return byte >= low && byte <= high;
}

// The character at text[at] and its length in bytes: the shortest forms of
// UTF-8, with surrogates let through in three bytes; any other byte stands
// for itself.
uint32_t next_code(std::string_view text, size_t at, size_t& length)
{
    auto lead = static_cast<unsigned char>(text[at]);
    auto bits = [&](size_t offset) { return static_cast<uint32_t>(static_cast<unsigned char>(text[at + offset]) & 0x3F); };
    length = 1;
    // 0xC0 and 0xC1 are left out, since they could only start longer forms of characters below
    // 0x80.
    if (lead >= 0xC2 && lead <= 0xDF && is_continuation(text, at + 1)) {
        length = 2;
        return (static_cast<uint32_t>(lead & 0x1F) << 6) | bits(1);
    }
    // After 0xE0 a second byte under 0xA0 would spell a number below 0x800, which has a two-byte
    // form. 0xED gets no such limit, which is what lets surrogates through.
    if (lead >= 0xE0 && lead <= 0xEF && is_continuation(text, at + 1, lead == 0xE0 ? 0xA0 : 0x80)
        && is_continuation(text, at + 2)) {
        length = 3;
        return (static_cast<uint32_t>(lead & 0x0F) << 12) | (bits(1) << 6) | bits(2);
    }
    // The limits on the second byte keep the result between 0x10000 and 0x10FFFF, the range a
    // surrogate pair can carry.
    if (lead >= 0xF0 && lead <= 0xF4
        && is_continuation(text, at + 1, lead == 0xF0 ? 0x90 : 0x80, lead == 0xF4 ? 0x8F : 0xBF)
        && is_continuation(text, at + 2) && is_continuation(text, at + 3)) {
        length = 4;
        return (static_cast<uint32_t>(lead & 0x07) << 18) | (bits(1) << 12) | (bits(2) << 6) | bits(3);
    }
    return lead;
}

} // namespace

TextEncoding TextEncoding::of(std::string_view file_bytes)
{
    Kind kind = file_bytes.starts_with(LITTLE_ENDIAN_MARK) ? Kind::utf16_little_endian
        : file_bytes.starts_with(BIG_ENDIAN_MARK)          ? Kind::utf16_big_endian
                                                           : Kind::bytes;
    // Stays empty for an even size, so encode can append it without a test.
    std::string odd_byte;
    if (kind != Kind::bytes && file_bytes.size() % 2 != 0)
        odd_byte.assign(1, file_bytes.back());
    return TextEncoding(kind, std::move(odd_byte));
}

std::string TextEncoding::decode(std::string_view file_bytes) const
{
    if (m_kind == Kind::bytes)
        return std::string(file_bytes);
    bool little = m_kind == Kind::utf16_little_endian;
    // The min keeps substr from throwing when the bytes are shorter than a mark.
    std::string_view units = file_bytes.substr(std::min(file_bytes.size(), LITTLE_ENDIAN_MARK.size()));
    units = units.substr(0, units.size() - units.size() % 2);
    auto unit_at = [&](size_t index) {
        auto first = static_cast<unsigned char>(units[2 * index]);
        auto second = static_cast<unsigned char>(units[2 * index + 1]);
        return little ? static_cast<uint32_t>(first | second << 8) : static_cast<uint32_t>(first << 8 | second);
    };
    std::string text;
    // A first guess only: a unit from 0x800 up takes three bytes of UTF-8, so the string may still
    // grow.
    text.reserve(units.size());
    size_t count = units.size() / 2;
    for (size_t index = 0; index < count; ++index) {
        uint32_t unit = unit_at(index);
        if (is_high_surrogate(unit) && index + 1 < count && is_low_surrogate(unit_at(index + 1))) {
            // For example, 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            put_utf8(text, 0x10000 + ((unit - 0xD800) << 10) + (unit_at(index + 1) - 0xDC00));
            ++index;
        } else {
            put_utf8(text, unit);
        }
    }
    return text;
}

std::string TextEncoding::encode(std::string_view text) const
{
    if (m_kind == Kind::bytes)
        return std::string(text);
    bool little = m_kind == Kind::utf16_little_endian;
    std::string bytes;
    // Enough for every text: a byte yields at most one unit, and the 3 covers the mark and the odd
    // byte.
    bytes.reserve(2 * text.size() + 3);
    bytes += little ? LITTLE_ENDIAN_MARK : BIG_ENDIAN_MARK;
    auto put_unit = [&](uint32_t unit) {
        auto high = static_cast<char>(unit >> 8);
        auto low = static_cast<char>(unit & 0xFF);
        bytes += little ? low : high;
        bytes += little ? high : low;
    };
    for (size_t at = 0; at < text.size();) {
        size_t length = 1;
        uint32_t code = next_code(text, at, length);
        at += length;
        if (code < 0x10000) {
            put_unit(code);
        } else {
            // The reverse of decode's sum: 0x1F600 leaves 0xF600, which splits into 0x3D and
            // 0x200, giving 0xD83D 0xDE00.
            put_unit(0xD800 + ((code - 0x10000) >> 10));
            put_unit(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
    }
    bytes += m_odd_byte;
    return bytes;
}

} // namespace platform
