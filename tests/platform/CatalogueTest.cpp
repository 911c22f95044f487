/*
 * Checks how translated texts are filled in and chosen: placeholders replaced by numbers or by
 * texts, and plural forms looked up in the Polish catalogue of the build directory. The first two
 * tests are plain tables of input and result. The third works on the environment and the locale,
 * which the whole process shares, so it has to undo its choice of language at the end.
 */
#include "platform/system/Catalogue.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

using namespace platform;

// A translation may name the numbers in another order than the English text.
TEST(Catalogue, PutsTheNumbersIntoATranslatedText)
{
    struct Case {
        const char* text;
        std::initializer_list<long> numbers;
        const char* shown;
    };
    // In "%2$d richtig von %1$d" with 7 and 4, the second number comes first: "4 richtig von 7". A
    // placeholder with no number left becomes empty, while %s and a lone % stay as they are.
    const Case cases[] = {
        { "Addition: %d total, %d correct.", { 3, 2 }, "Addition: 3 total, 2 correct." },
        { "Dodawanie: %1$d, dobrze: %2$d.", { 5, -1 }, "Dodawanie: 5, dobrze: -1." },
        { "%2$d richtig von %1$d", { 7, 4 }, "4 richtig von 7" },
        { "100%% und %d", { 9 }, "100% und 9" },
        { "Problem %d", {}, "Problem " },
        { "kein Platz %s %", { 1 }, "kein Platz %s %" },
    };
    for (const Case& test : cases)
        EXPECT_EQ(with_numbers(test.text, test.numbers), test.shown) << test.text;
}

// Names and dates go in the same way, in the translation's own order.
TEST(Catalogue, PutsTextsIntoATranslatedText)
{
    struct Case {
        const char* text;
        std::initializer_list<std::string_view> texts;
        const char* shown;
    };
    // Here %d takes a text just as %s does, but %x is left standing. An inserted text is not
    // searched again, so the "100% %s" given as third text comes out unchanged.
    const Case cases[] = {
        { "cannot read %1$s: %2$s", { "a.rpt", "gone" }, "cannot read a.rpt: gone" },
        { "%2$s: %1$s nicht lesbar", { "a.rpt", "weg" }, "weg: a.rpt nicht lesbar" },
        { "%s:%d: %s", { "b.rpt", "4", "100% %s" }, "b.rpt:4: 100% %s" },
        { "50%% %x %s", {}, "50% %x " },
    };
    for (const Case& test : cases)
        EXPECT_EQ(with_texts(test.text, test.texts), test.shown) << test.text;
}

// Polish counts in three forms: one, a few (2..4, 22..24, ...) and many.
TEST(Catalogue, CountsAsTheLanguageCounts)
{
    // The language has to be set before the catalogues are opened.
    setenv("LANGUAGE", "pl", 1);
    setenv("LC_MESSAGES", "C.UTF-8", 1);
    open_catalogues(std::string(NUMBRIO_BINARY_DIR) + "/locale");
    const char* english = "Addition: %d total, %d correct.";
    // The letter a is written as \x61 because a hex escape takes in every hex digit that follows;
    // a plain a after \x82 would become part of that escape.
    const std::pair<unsigned long, const char*> counts[] = { { 1, "Dodawanie: %d dzia\xC5\x82\x61nie, dobrze: %d." },
        { 3, "Dodawanie: %d dzia\xC5\x82\x61nia, dobrze: %d." }, { 22, "Dodawanie: %d dzia\xC5\x82\x61nia, dobrze: %d." },
        { 5, "Dodawanie: %d dzia\xC5\x82\x61\xC5\x84, dobrze: %d." },
        { 12, "Dodawanie: %d dzia\xC5\x82\x61\xC5\x84, dobrze: %d." } };
    // 22 takes the form of 3, but 12 takes the form of 5 although it also ends in 2.
    for (auto [count, form] : counts)
        EXPECT_STREQ(translate_plural(english, english, count), form) << count;
    // The empty text is no key: the catalogue's own description stays hidden.
    EXPECT_STREQ(translate(""), "");
    unsetenv("LANGUAGE");
    unsetenv("LC_MESSAGES");
    open_catalogues(std::string(NUMBRIO_BINARY_DIR) + "/locale");
    std::setlocale(LC_MESSAGES, "C");
    // With no language chosen and the C locale set, the lookup hands back the English text it was
    // given.
    EXPECT_STREQ(translate_plural(english, english, 5), english);
}
