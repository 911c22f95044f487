/*
 * Checks how the utf8 functions read, count, cut, repair and fold text. Bytes that form no valid
 * sequence are read one by one as Windows-1252 characters instead of being rejected, and decode,
 * length and repaired have to agree on that reading.
 */
#include "platform/gfx/Utf8.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

std::vector<char32_t> decoded(std::string_view text)
{
    std::vector<char32_t> characters;
    // The loop has no step of its own: decode must move the index forward on each call, or it
    // would not end.
    for (size_t index = 0; index < text.size();)
        characters.push_back(utf8::decode(text, index));
    return characters;
}

} // namespace

TEST(Utf8, DecodesWellFormedTextAndReadsStrayBytesAsWindows1252)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<char32_t> characters;
    };
    // In "\xE2\x82x" the first byte calls for two continuation bytes but only one follows, so both
    // stand alone as 0xE2 and 0x201A, and "x" is still read.
    const Case cases[] = {
        { "ASCII", "a1|", { 'a', '1', '|' } },
        { "two, three and four bytes", "\xC3\xB7\xD0\x96\xE2\x82\xAC\xF0\x9F\x98\x80", { 0xF7, 0x416, 0x20AC, 0x1F600 } },
        { "a lone division sign byte", "24 \xF7 6", { '2', '4', ' ', 0xF7, ' ', '6' } },
        { "a lone continuation byte", "\x80z", { 0x20AC, 'z' } },
        { "a sequence cut short at the end", "a\xC3", { 'a', 0xC3 } },
        { "a sequence cut short by ASCII", "\xE2\x82x", { 0xE2, 0x201A, 'x' } },
        { "an overlong slash", "\xC0\xAF", { 0xC0, 0xAF } },
        { "a surrogate", "\xED\xA0\x80", { 0xED, 0xA0, 0x20AC } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(decoded(test.text), test.characters);
        EXPECT_EQ(utf8::length(test.text), test.characters.size());
        std::string again;
        for (char32_t character : test.characters)
            utf8::append(again, character);
        EXPECT_EQ(utf8::repaired(test.text), again);
    }
}

TEST(Utf8, CountsAndCutsWholeCharacters)
{
    std::string division = "12 \xC3\xB7 3 = 4";
    EXPECT_EQ(division.size(), 11u);
    EXPECT_EQ(utf8::length(division), 10u);
    // The count is in characters: the fourth is the division sign, and both its bytes are kept.
    EXPECT_EQ(utf8::first(division, 4), "12 \xC3\xB7");
    EXPECT_EQ(utf8::first(division, 3), "12 ");
    EXPECT_EQ(utf8::first(division, 99), division);
    EXPECT_EQ(utf8::offset_of("\xD0\x96\xD0\x96", 1), 2u);
}

TEST(Utf8, FoldsTheCaseOfLatinGreekAndCyrillicLetters)
{
    // 0xD7, the multiplication sign, lies among the capitals but is no letter, so it stays.
    const std::pair<char32_t, char32_t> pairs[] = { { 'Q', 'q' }, { 'q', 'q' }, { '5', '5' }, { 0xC4, 0xE4 },
        { 0xD7, 0xD7 }, { 0x15A, 0x15B }, { 0x141, 0x142 }, { 0x17B, 0x17C }, { 0x130, 'i' }, { 0x11E, 0x11F },
        { 0x3A3, 0x3C3 }, { 0x412, 0x432 }, { 0x42F, 0x44F }, { 0x404, 0x454 }, { 0x406, 0x456 }, { 0x490, 0x491 } };
    for (auto [capital, small] : pairs)
        EXPECT_EQ(utf8::fold_case(capital), small) << std::hex << static_cast<uint32_t>(capital);
}
