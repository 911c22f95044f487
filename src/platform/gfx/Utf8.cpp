/*
 * Turns UTF-8 bytes into code points and back, and counts, cuts and folds text by character. The
 * functions that walk a text all step with decode, so they agree on where a character starts, even
 * in malformed text. Since decode moves at least one byte per call, their loops end; finding an
 * offset costs a walk from the start.
 */
#include "Utf8.h"

#include "Codepage.h"

namespace platform::utf8 {

namespace {

bool is_continuation(char byte)
{
    return (static_cast<uint8_t>(byte) & 0xC0) == 0x80;
}

// The length of the sequence that lead begins, or 0 when no sequence begins with it.
int sequence_length(uint8_t lead)
{
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 could only begin overlong forms of ASCII, and leads from 0xF5 up would pass
    // U+10FFFF, so neither begins a sequence.
    if (lead >= 0xC2 && lead < 0xE0)
        return 2;
    if (lead >= 0xE0 && lead < 0xF0)
        return 3;
    if (lead >= 0xF0 && lead < 0xF5)
        return 4;
    return 0;
}

} // namespace

char32_t decode(std::string_view text, size_t& index)
{
    auto lead = static_cast<uint8_t>(text[index]);
    int length = sequence_length(lead);
    if (length == 1) {
        ++index;
        return lead;
    }
    if (length > 1 && index + static_cast<size_t>(length) <= text.size()) {
        // The shift leaves the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four. For C3 A9 that is 3, then (3 << 6) | 0x29 = 0xE9.
        char32_t code_point = lead & (0x7F >> length);
        bool whole = true;
        for (int i = 1; i < length && whole; ++i) {
            whole = is_continuation(text[index + static_cast<size_t>(i)]);
            code_point = (code_point << 6) | (static_cast<uint8_t>(text[index + static_cast<size_t>(i)]) & 0x3F);
        }
        // Indexed by length, this rejects overlong forms: E0 80 80 decodes to 0, below the 0x800
        // that three bytes must reach.
        constexpr char32_t SMALLEST[] = { 0, 0, 0x80, 0x800, 0x10000 };
        bool surrogate = code_point >= 0xD800 && code_point < 0xE000;
        if (whole && code_point >= SMALLEST[length] && code_point <= 0x10FFFF && !surrogate) {
            index += static_cast<size_t>(length);
            return code_point;
        }
    }
    // Only the lead is consumed, so the bytes after it are decoded afresh and a valid character
    // following a broken one is kept.
    ++index;
    return Codepage::to_unicode(lead);
}

void append(std::string& out, char32_t code_point)
{
    auto put = [&out](char32_t bits) { out.push_back(static_cast<char>(bits)); };
    if (code_point < 0x80) {
        put(code_point);
    } else if (code_point < 0x800) {
        // U+00E9 becomes 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
        put(0xC0 | (code_point >> 6));
        put(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        put(0xE0 | (code_point >> 12));
        put(0x80 | ((code_point >> 6) & 0x3F));
        put(0x80 | (code_point & 0x3F));
    } else {
        put(0xF0 | (code_point >> 18));
        put(0x80 | ((code_point >> 12) & 0x3F));
        put(0x80 | ((code_point >> 6) & 0x3F));
        put(0x80 | (code_point & 0x3F));
    }
}

std::string repaired(std::string_view text)
{
    std::string out;
    // Only a starting size: a malformed byte can grow into a longer sequence.
    out.reserve(text.size());
    for (size_t index = 0; index < text.size();)
        append(out, decode(text, index));
    return out;
}

size_t length(std::string_view text)
{
    size_t characters = 0;
    for (size_t index = 0; index < text.size(); ++characters)
        decode(text, index);
    return characters;
}

size_t offset_of(std::string_view text, size_t characters)
{
    size_t index = 0;
    for (size_t counted = 0; counted < characters && index < text.size(); ++counted)
        decode(text, index);
    return index;
}

std::string_view first(std::string_view text, size_t characters)
{
    return text.substr(0, offset_of(text, characters));
}

char32_t fold_case(char32_t c)
{
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + 32 : c;
    // Must precede the pair rule below, which would turn this even code point into U+0131, the
    // dotless i.
    if (c == 0x130)
        return 'i';
    // U+00D7 is the multiplication sign, in the middle of the capitals but without a small form;
    // U+03A2 is likewise an unassigned gap in the Greek ones.
    bool latin_1 = c >= 0xC0 && c <= 0xDE && c != 0xD7;
    bool greek = c >= 0x391 && c <= 0x3AB && c != 0x3A2;
    if (latin_1 || greek || (c >= 0x410 && c <= 0x42F))
        return c + 32;
    if (c >= 0x400 && c <= 0x40F)
        return c + 80;
    // Latin Extended-A pairs each capital with the small letter after it,
    // at even places up to U+0137 and odd places from U+0139 to U+0148.
    if ((c >= 0x100 && c <= 0x137 && c % 2 == 0) || (c >= 0x139 && c <= 0x148 && c % 2 == 1)
        || (c >= 0x14A && c <= 0x177 && c % 2 == 0) || c == 0x179 || c == 0x17B || c == 0x17D)
        return c + 1;
    if (c == 0x490)
        return 0x491;
    return c;
}

} // namespace platform::utf8
