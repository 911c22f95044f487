/*
 * Checks the program's own reader of .mo catalogues against the C library's gettext, which serves
 * as the reference. The small parser here takes the English keys straight from each compiled file,
 * and each key is then looked up both ways. Plural rules and damaged files are tested apart, with
 * fixed inputs.
 */
#include "platform/system/Catalogue.h"
#include "platform/system/MoCatalogue.h"
#include "support/Speak.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace platform;

namespace {

// A file that cannot be opened gives an empty string, which MoCatalogue::read refuses, so the
// tests stop at their first assertion on it.
std::string file_bytes(const std::string& name)
{
    std::ifstream file(name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::vector<std::string> languages()
{
    std::ifstream list(std::string(NUMBRIO_SOURCE_DIR) + "/po/LINGUAS");
    std::vector<std::string> names;
    // A whole line is taken as one language name; blank lines and # lines are skipped.
    for (std::string line; std::getline(list, line);)
        if (!line.empty() && line[0] != '#')
            names.push_back(line);
    return names;
}

// Reads in this machine's byte order and copies the bytes, so the offset need not be aligned.
// Nothing is checked: four bytes must exist from there on.
uint32_t word_at(const std::string& bytes, size_t at)
{
    uint32_t word = 0;
    std::memcpy(&word, bytes.data() + at, 4);
    return word;
}

// Every English key of a catalogue as msgfmt wrote it, plurals as "one\0many".
std::vector<std::string> keys_of(const std::string& bytes)
{
    std::vector<std::string> keys;
    // The header holds the number of texts at byte 8 and the offset of the table of English texts
    // at byte 12.
    uint32_t count = word_at(bytes, 8), table = word_at(bytes, 12);
    for (uint32_t index = 0; index < count; ++index)
        keys.emplace_back(bytes.data() + word_at(bytes, table + index * 8 + 4), word_at(bytes, table + index * 8));
    return keys;
}

} // namespace

// The browser's reader of catalogues answers every text and every count as
// the C library's gettext does, in every language the program ships.
TEST(MoCatalogue, AnswersAsGettextDoes)
{
    for (const std::string& language : languages()) {
        std::string bytes = file_bytes(std::string(NUMBRIO_BINARY_DIR) + "/locale/" + language + "/LC_MESSAGES/numbrio.mo");
        std::optional<MoCatalogue> catalogue = MoCatalogue::read(bytes);
        ASSERT_TRUE(catalogue) << language;
        speak(language.c_str());
        size_t plurals = 0;
        size_t in_context = 0;
        for (const std::string& key : keys_of(bytes)) {
            // The empty key carries the catalogue's header, not a text of the program.
            if (key.empty())
                continue;
            const char* one = key.c_str();
            size_t end = key.find('\0');
            // A text with a context is keyed "context\x04text", as the browser
            // looks it up.
            if (size_t separator = key.find('\x04'); separator != std::string::npos && end == std::string::npos) {
                ++in_context;
                std::string context = key.substr(0, separator);
                // For "menu\x04Open" the separator is at 4, so the English text starts at 5.
                const char* english = one + separator + 1;
                const char* found = catalogue->find(one);
                // The reader gives null for a text it has no translation of, where gettext gives
                // the English back, so the English stands in before comparing.
                EXPECT_STREQ(found ? found : english, translate_in(context.c_str(), english)) << language << ": " << key;
                continue;
            }
            if (end == std::string::npos) {
                const char* found = catalogue->find(one);
                EXPECT_STREQ(found ? found : one, translate(one)) << language << ": " << key;
                continue;
            }
            ++plurals;
            // In "day\0days" the zero byte is at 3 and the plural starts at 4.
            const char* many = key.c_str() + end + 1;
            // Goes well past 100, since rules may look at the last two digits: 12 and 112 must
            // agree.
            for (unsigned long n = 0; n <= 1000; ++n) {
                const char* found = catalogue->find_plural(one, n);
                ASSERT_STREQ(found ? found : (n == 1 ? one : many), translate_plural(one, many, n))
                    << language << ": " << one << " for " << n;
            }
        }
        // Both counts make sure that the plural and the context branches were really taken in this
        // language.
        EXPECT_GT(plurals, 0u) << language;
        EXPECT_GT(in_context, 0u) << language;
    }
    speak(nullptr);
}

TEST(MoCatalogue, EvaluatesPluralRules)
{
    struct Case {
        const char* rule;
        unsigned long n;
        std::optional<unsigned long> form;
    };
    // With 22, n%10 is 2 and n%100 is at least 20, so the form is 1. With 12, n%100 is neither
    // below 10 nor at least 20, so it is 2.
    const char* polish = "(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2)";
    // clang-format off
    const Case cases[] = {
        { "n != 1", 1, 0 }, { "n != 1", 0, 1 }, { "(n > 1)", 1, 0 }, { "(n > 1)", 2, 1 },
        { polish, 1, 0 }, { polish, 4, 1 }, { polish, 12, 2 }, { polish, 22, 1 }, { polish, 25, 2 },
        { "0", 7, 0 }, { "!(n<=2)", 3, 1 }, { "n - 1 * 2 + 10 / 5", 4, 4 },
        { "n%0", 3, std::nullopt }, { "(n == 1", 1, std::nullopt }, { "n ? 1", 1, std::nullopt },
        { "n == x", 1, std::nullopt }, { "", 1, std::nullopt }, { "n 1", 1, std::nullopt },
    };
    // clang-format on
    for (const Case& test : cases)
        EXPECT_EQ(evaluate_plural_rule(test.rule, test.n), test.form) << test.rule << " for " << test.n;
}

// A damaged catalogue is no catalogue, and reading it reads nothing outside it.
TEST(MoCatalogue, RefusesDamagedCatalogues)
{
    std::string bytes = file_bytes(std::string(NUMBRIO_BINARY_DIR) + "/locale/de/LC_MESSAGES/numbrio.mo");
    // The whole file must be accepted first, or the refusals below would say nothing about the
    // damage.
    ASSERT_TRUE(MoCatalogue::read(bytes));
    std::string wrong_magic = bytes;
    wrong_magic[0] = 'x';
    std::string far_offset = bytes;
    uint32_t outside = static_cast<uint32_t>(bytes.size());
    // Byte 12 of the table is the offset field of its second entry, 8 + 4. It now points just past
    // the last byte of the file.
    std::memcpy(far_offset.data() + word_at(bytes, 12) + 12, &outside, 4);
    for (const std::string& damaged : { std::string(), bytes.substr(0, 20), bytes.substr(0, bytes.size() / 2), wrong_magic, far_offset })
        EXPECT_FALSE(MoCatalogue::read(damaged)) << damaged.size();
}
