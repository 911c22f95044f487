/*
 * Checks that bytes with a UTF-16 mark decode to UTF-8 and encode back to the very same bytes.
 * of() reads the kind from the bytes, and the object it gives does both the decoding and the
 * encoding. Fixed cases name the edges, seeded random bytes cover what lies between.
 */
#include "platform/system/TextEncoding.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using platform::TextEncoding;
using namespace std::string_literals;

TEST(TextEncoding, Utf16WithItsMarkDecodesToUtf8)
{
    struct Case {
        const char* name;
        std::string bytes;
        TextEncoding::Kind kind;
        std::string text;
    };
    // The s suffix keeps the zero bytes: a plain literal would end at the first one. The pair D83D
    // DE00 makes U+1F600, four bytes in UTF-8.
    const Case cases[] = {
        { "8-bit text stays as it is", "[S]\r\nK=\xF7\r\n", TextEncoding::Kind::bytes, "[S]\r\nK=\xF7\r\n" },
        { "UTF-8 keeps its own mark", "\xEF\xBB\xBF[S]", TextEncoding::Kind::bytes, "\xEF\xBB\xBF[S]" },
        { "little-endian", "\xFF\xFE[\0S\0]\0\xE4\0"s, TextEncoding::Kind::utf16_little_endian, "[S]\xC3\xA4" },
        { "big-endian", "\xFE\xFF\0[\0S\0]\x20\xAC"s, TextEncoding::Kind::utf16_big_endian, "[S]\xE2\x82\xAC" },
        { "a pair of surrogates", "\xFF\xFE\x3D\xD8\x00\xDE"s, TextEncoding::Kind::utf16_little_endian, "\xF0\x9F\x98\x80" },
        { "a lone surrogate", "\xFF\xFE\x3D\xD8K\0"s, TextEncoding::Kind::utf16_little_endian, "\xED\xA0\xBDK" },
        { "the mark alone", "\xFF\xFE", TextEncoding::Kind::utf16_little_endian, "" },
        { "an odd last byte", "\xFF\xFEK\0X"s, TextEncoding::Kind::utf16_little_endian, "K" },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TextEncoding encoding = TextEncoding::of(test.bytes);
        EXPECT_EQ(encoding.kind(), test.kind);
        EXPECT_EQ(encoding.decode(test.bytes), test.text);
        // The text of the last case is only "K", so the odd byte X has to come back through the
        // encoding object.
        EXPECT_EQ(encoding.encode(encoding.decode(test.bytes)), test.bytes) << "every byte comes back";
    }
}

// Whatever a file holds, what is read from it writes back as those bytes,
// so that a Save changes only the lines it edits.
TEST(TextEncoding, AnyBytesComeBackWhole)
{
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        std::string bytes = round % 2 ? "\xFF\xFE" : "\xFE\xFF";
        size_t length = random() % 40;
        // Every third round draws from six bytes only, the literal's closing zero among them, so
        // that surrogates, whole and broken, come often. An odd length leaves half a unit at the
        // end.
        for (size_t at = 0; at < length; ++at)
            bytes += static_cast<char>(round % 3 ? random() % 256 : "\0\xD8\xDC\xDF\xFF["[random() % 6]);
        TextEncoding encoding = TextEncoding::of(bytes);
        ASSERT_EQ(encoding.encode(encoding.decode(bytes)), bytes) << round;
    }
}

// Text that is not UTF-8 still writes out: each stray byte as the
// character of its number.
TEST(TextEncoding, StrayBytesWriteAsTheirCharacters)
{
    TextEncoding encoding = TextEncoding::of("\xFF\xFE");
    EXPECT_EQ(encoding.encode("A\xF7\xC3"), "\xFF\xFE"s + "A\0\xF7\0\xC3\0"s);
}
