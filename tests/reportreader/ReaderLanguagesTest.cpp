/*
 * Runs numbrio-report, and in two tests numbrio itself, under different languages and date
 * locales, and compares what they print with the words expected. Three tests write the same small
 * class of two pupils with a_class() and read it through the paths in CLASS. The settings are
 * shell assignments handed to the fixture as a prefix of the command, so the test process keeps
 * its own locale. Text is searched as it stands; the pages of the class are masked first, because
 * they carry the time they were made.
 */
#include "reportreader/ReaderFixture.h"

#include "platform/gfx/Utf8.h"
#include "support/Locales.h"

#include <fstream>
#include <tuple>

// numbrio-report in the language of messages: its words translated, while
// the numbers, the dates, the names and the rows for a spreadsheet stay as
// they are in English.

namespace {

// These follow the fixture's own LANGUAGE= and LC_MESSAGES=C on the command line, and of two
// assignments to one name the shell keeps the later. The space at the end parts them from what
// comes next. The language is named by LANGUAGE alone, so no locale of that language has to be
// installed.
const char* const GERMAN = "LANGUAGE=de LC_MESSAGES=C.UTF-8 ";
const char* const RUSSIAN = "LANGUAGE=ru LC_MESSAGES=C.UTF-8 ";
const char* const FRENCH = "LANGUAGE=fr LC_MESSAGES=C.UTF-8 ";
const char* const TURKISH = "LANGUAGE=tr LC_MESSAGES=C.UTF-8 ";

// anna missed 3 + 9 three times over two files; ben missed nothing.
const char* const CLASS = "home/anna/numbrio.rpt school/anna/numbrio.rpt school/ben/numbrio.rpt";

// Anna's three runs ask 6, 4 and 4 problems, 14 in all. Her additions are 1, 4 and 2 right out of
// 4 each, so 7 of 12 or 58 percent. The school run of the 10th falls between the two from home, so
// the first and the last, 25 and 100 percent, both come from the home file. Answers to 3 + 9 and 9
// + 3 count as one fact: 11 twice and 13 once.
void a_class()
{
    TempFolder::write("home/anna/numbrio.rpt",
        block("02.11.2026      17:00:00", { { { 4, 1 }, { 0, 0 }, { 2, 0 }, { 0, 0 } } },
            { "Answered 11 to 3 + 9 = 12", "Answered 13 to 3 + 9 = 12", "Answered 54 to 7 x 8 = 56" })
            + block("20.11.2026      17:00:00", { { { 4, 4 } } }));
    TempFolder::write("school/anna/numbrio.rpt",
        block("10.11.2026      09:00:00", { { { 4, 2 } } }, { "Answered 11 to 9 + 3 = 12" }));
    TempFolder::write("school/ben/numbrio.rpt", block("03.11.2026      09:00:00", { { { 0, 0 }, { 2, 2 } } }));
}

bool valid_utf8(const std::string& text)
{
    // The decoder takes a malformed byte for its 8-bit character; a page
    // that is all UTF-8 reads back the same once repaired.
    return platform::utf8::repaired(text) == text;
}

} // namespace

TEST_F(ReportReaderProgramTest, TextAndPageSpeakTheLanguageOfMessages)
{
    a_class();
    // Pieces to look for, in no order. Those for the text hold real dates, those for the page the
    // letters that masked() puts in.
    struct Case {
        const char* language;
        std::vector<std::string> text;
        std::vector<std::string> page;
    };
    // Three runs and one, 14 problems and two, bring out the plural forms: Russian needs занятия
    // beside занятие, and примеров beside примера. German, Russian and French have a no-break
    // space before the percent sign; Turkish puts the sign first, as in %58. French days stay as
    // digits in the masked page, since masked() knows days with dots but not with slashes.
    const Case cases[] = {
        { GERMAN,
            { "anna\n  3 Durchgänge, 14 Aufgaben vom 02.11.2026 bis 20.11.2026; letzter Durchgang vor ",
                "  gelesen aus home/anna/numbrio.rpt, school/anna/numbrio.rpt\n"
                "  Rechenart       Alle Durchgänge    Erster               Letzter\n"
                "  Addition        58\u00A0% (7/12)        25\u00A0% am 02.11.2026   100\u00A0% am 20.11.2026\n"
                "  Subtraktion     nicht geübt\n",
                "  Am häufigsten falsch\n    3 + 9 = 12 (9 + 3)    3-mal     Antworten: 11 (2-mal), 13\n",
                "ben\n  1 Durchgang, 2 Aufgaben am 03.11.2026; ", "  Keine Fehler\n" },
            { "<html lang=\"de\">", "<title>Numbrio: Lernstand der Klasse</title>",
                "<p class=\"made\">Erstellt am dd.mm.yyyy hh:mm:ss aus 3 Berichten: <code>",
                "<th class=\"text\">Kind</th><th>Durchgänge</th><th>Aufgaben</th><th>Richtig</th>",
                "<th colspan=\"2\">Multiplikation</th>", "<th>erster \xE2\x86\x92 letzter</th><th>Verlauf</th>",
                "<title>1 von 4 richtig, dd.mm.yyyy</title>", "text-anchor=\"middle\">1 von 4</text>",
                "<title>Addition: Anteil richtig im Lauf der Tage</title>", "<h3>Am häufigsten falsch</h3>",
                "<td class=\"text\">11 (2-mal), 13</td>", "<p>Keine Fehler.</p>",
                "<p>3 Durchgänge, 14 Aufgaben vom dd.mm.yyyy bis dd.mm.yyyy. Gelesen aus <code>" } },
        { RUSSIAN,
            { "anna\n  3 занятия, 14 примеров с 02.11.2026 по 20.11.2026; последнее занятие ",
                "  Действие        Все занятия        Первое              Последнее\n"
                "  Сложение        58\u00A0% (7/12)        25\u00A0%, 02.11.2026    100\u00A0%, 20.11.2026\n",
                "    3 + 9 = 12 (9 + 3)    3 раза    ответы: 11 (2 раза), 13\n",
                "ben\n  1 занятие, 2 примера 03.11.2026; " },
            { "<html lang=\"ru\">", "<title>Numbrio: успехи класса</title>", "по 3 отчётам: <code>",
                "<th class=\"text\">Ученик</th>", "<title>верно 1 из 4, dd.mm.yyyy</title>",
                "<h3>Частые ошибки</h3>", "<p>Ошибок нет.</p>" } },
        // Days and shares as the language writes them, where the locale of
        // dates is the C one.
        { FRENCH,
            { "anna\n  3 séances, 14 calculs du 02/11/2026 au 20/11/2026; ",
                "  Opération       Toutes les séances  Première             Dernière\n"
                "  Addition        58\u00A0% (7/12)         25\u00A0% le 02/11/2026   100\u00A0% le 20/11/2026\n" },
            { "<html lang=\"fr\">", "<title>1 sur 4 justes, 02/11/2026</title>",
                "text-anchor=\"end\">50\u00A0%</text>" } },
        { TURKISH,
            { "  Toplama         %58 (7/12)         %25, 02.11.2026     %100, 20.11.2026\n" },
            { "<html lang=\"tr\">", "text-anchor=\"end\">%50</text>" } },
    };
    for (const Case& test : cases) {
        Output text = reader(CLASS, test.language);
        EXPECT_EQ(text.status, 0) << text.err;
        for (const std::string& words : test.text)
            EXPECT_NE(text.out.find(words), std::string::npos) << test.language << words << "\n"
                                                               << text.out;
        Output page = reader(std::string("--html class.html ") + CLASS, test.language);
        EXPECT_EQ(page.status, 0) << page.err;
        std::string html = masked(TempFolder::read("class.html"));
        EXPECT_TRUE(valid_utf8(html)) << test.language;
        for (const std::string& words : test.page)
            EXPECT_NE(html.find(words), std::string::npos) << test.language << words;
        EXPECT_EQ(html.find("Made on"), std::string::npos) << test.language;
    }
}

// The rows are data for spreadsheets, which read them the same anywhere;
// and an English locale, or one with no catalogue, shows today's English.
TEST_F(ReportReaderProgramTest, RowsAreEnglishInEveryLanguageAndEnglishIsAsAlways)
{
    a_class();
    // Not one of the class's files, which would be read once.
    TempFolder::write(folder().cwd() / "piped.rpt", block("03.11.2026      09:00:00", { { { 0, 0 }, { 2, 2 } } }));
    // The lone - reads standard input, which the < at the end takes from piped.rpt. The fixture
    // adds its redirections of the two output streams after that.
    std::string rows = "--csv " + std::string(CLASS) + " - <piped.rpt";
    Output english = reader(rows, "LC_ALL=C ");
    ASSERT_EQ(english.status, 0) << english.err;
    // The file column shows - as '-, because a spreadsheet takes a cell that begins with - for a
    // formula. The row ends with two of two right and 100 percent.
    EXPECT_NE(english.out.find("\nstandard input,1,'-,2026-11-03,09:00:00,Subtraction,2,2,100\n"), std::string::npos)
        << english.out;
    for (const char* language : { GERMAN, RUSSIAN }) {
        Output translated = reader(rows, language);
        EXPECT_EQ(translated.status, 0) << language;
        EXPECT_EQ(translated.out, english.out) << language;
    }
    Output text = reader(CLASS, "LC_ALL=C ");
    ASSERT_EQ(reader(std::string("--html c.html ") + CLASS, "LC_ALL=C ").status, 0);
    // Read before the loop, which writes c.html over at each turn. Masking takes out the time at
    // which a page was made, or no two pages would compare equal.
    std::string english_page = masked(TempFolder::read("c.html"));
    EXPECT_NE(english_page.find("<html lang=\"en\">"), std::string::npos);
    for (const char* language : { "LANGUAGE=en_GB LC_MESSAGES=C.UTF-8 ", "LANG=C.UTF-8 ",
             "LANGUAGE=ar LC_MESSAGES=C.UTF-8 " }) {
        EXPECT_EQ(reader(CLASS, language).out, text.out) << language;
        reader(std::string("--html c.html ") + CLASS, language);
        EXPECT_EQ(masked(TempFolder::read("c.html")), english_page) << language;
        EXPECT_EQ(reader("--help", language).out, reader("--help", "LC_ALL=C ").out) << language;
    }
}

// The status tells the outcomes apart: 2 for a wrong command line, 1 when there is no run to show,
// whether the report was damaged or could not be found.
TEST_F(ReportReaderProgramTest, HelpUsageAndMessagesAreTranslated)
{
    TempFolder::write(folder().cwd() / "bad.rpt", "not a report\r\n");
    struct Case {
        const char* language;
        const char* help_begins;
        const char* usage_begins;
        const char* damaged;
        const char* none;
        std::vector<std::string> no_runs_page; // with --open and no report at all
    };
    const Case cases[] = {
        { GERMAN, "Aufruf: numbrio-report [--csv] [--html DATEI]",
            "Aufruf: numbrio-report [--csv] [--html DATEI]",
            "numbrio-report: bad.rpt:1: keine Datumszeile eines Blocks; Block übersprungen\n",
            "numbrio-report: keine Durchgänge zu zeigen: die Berichte enthalten keine\n",
            { "<html lang=\"de\">", "<h1>Numbrio: Lernstand der Klasse</h1>\n"
                                    "<p class=\"none\">Keine Durchgänge zu zeigen: Kein Bericht war lesbar.</p>\n"
                                    "<p>Gesuchte Berichte:</p>\n",
                "/none.rpt</code>: ", "<p>Numbrio schreibt seinen Bericht in die Datei <code>" } },
        { RUSSIAN, "использование: numbrio-report [--csv] [--html ФАЙЛ]",
            "использование: numbrio-report [--csv] [--html ФАЙЛ]",
            "numbrio-report: bad.rpt:1: это не строка даты блока; блок пропущен\n",
            "numbrio-report: нечего показать: в отчётах нет занятий\n",
            { "<html lang=\"ru\">", "<p class=\"none\">Нечего показать: не удалось прочитать ни одного отчёта.</p>\n"
                                    "<p>Отчёты, которые искали:</p>\n",
                "/numbrio.rpt</code> каждый раз, когда ученик закрывает программу. Откройте эту страницу снова" } },
    };
    for (const Case& test : cases) {
        Output help = reader("--help", test.language);
        EXPECT_EQ(help.out.rfind(test.help_begins, 0), 0u) << help.out;
        EXPECT_NE(help.out.find("  --since "), std::string::npos) << "the options keep their names";
        Output wrong = reader("--bogus", test.language);
        EXPECT_EQ(wrong.status, 2);
        EXPECT_EQ(wrong.err.rfind(test.usage_begins, 0), 0u) << wrong.err;
        Output damaged = reader("bad.rpt", test.language);
        EXPECT_EQ(damaged.status, 1);
        // Compared whole: the damaged line is named first, then that nothing is left to show, and
        // no English line may stand between or after them.
        EXPECT_EQ(damaged.err, std::string(test.damaged) + test.none);

        std::filesystem::path bin = folder().cwd() / ".." / "bin";
        // A script that does nothing, put first in PATH, is found before the system's xdg-open, so
        // the test opens no browser. It needs the execute permission set below, or the search
        // would pass it by.
        TempFolder::write(bin / "xdg-open", "#!/bin/sh\n");
        std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
        std::filesystem::path cache = folder().cwd() / ".." / "cache";
        // The shell expands $PATH when it runs the command. XDG_CACHE_HOME sends the page to the
        // test's folder in place of the user's cache. Both languages write the same progress.html,
        // and the lang attribute among the words shows that this turn wrote it.
        Output none = reader("--open none.rpt",
            std::string(test.language) + "PATH=" + bin.string() + ":$PATH XDG_CACHE_HOME=" + cache.string() + " ");
        EXPECT_EQ(none.status, 1);
        std::string page = TempFolder::read(cache / "numbrio" / "progress.html");
        EXPECT_TRUE(valid_utf8(page)) << test.language;
        for (const std::string& words : test.no_runs_page)
            EXPECT_NE(page.find(words), std::string::npos) << test.language << words << "\n"
                                                           << page;
    }
}

// Where the C library has the reader's locale of dates, days follow it,
// always with four digits to the year (nl_NL's own form has two); the words
// follow the language of messages all the same, and the rows for a
// spreadsheet stay as they are. A locale the machine lacks gives the
// language's own form.
TEST_F(ReportReaderProgramTest, DaysFollowTheLocaleOfDatesWhereTheSystemHasIt)
{
    std::string why_not;
    std::string locales = generated_locales({ "nl_NL", "en_US" }, why_not);
    if (locales.empty())
        GTEST_SKIP() << why_not;
    a_class();
    // The 2nd of November tells the orders apart: 02-11-2026 in the Dutch form, 11/02/2026 in the
    // American. en_GB is not one of the two locales generated above, so its case expects the
    // German 02.11.2026.
    const std::pair<std::string, const char*> cases[] = {
        { "LC_TIME=nl_NL.UTF-8 ", "3 Durchgänge, 14 Aufgaben vom 02-11-2026 bis 20-11-2026; " },
        { "LC_TIME=en_US.UTF-8 ", "3 Durchgänge, 14 Aufgaben vom 11/02/2026 bis 11/20/2026; " },
        { "LC_TIME=en_GB.UTF-8 ", "3 Durchgänge, 14 Aufgaben vom 02.11.2026 bis 20.11.2026; " },
    };
    std::string rows = reader(std::string("--csv ") + CLASS).out;
    for (const auto& [locale, words] : cases) {
        // The parentheses matter: GERMAN and the literal are both plain pointers, which cannot be
        // added, so the middle part has to become a std::string first.
        std::string before = GERMAN + ("LOCPATH=" + locales + " ") + locale;
        Output text = reader(CLASS, before);
        EXPECT_EQ(text.status, 0) << text.err;
        EXPECT_NE(text.out.find(words), std::string::npos) << locale << "\n"
                                                           << text.out;
        EXPECT_EQ(reader(std::string("--csv ") + CLASS, before).out, rows) << locale;
    }
}

// Both programs' help fits a terminal of 80 columns in every language, and
// so does numbrio-report's usage that a wrong command line prints.
TEST_F(ReportReaderProgramTest, HelpFitsEightyColumnsInEveryLanguage)
{
    std::ifstream list(std::string(NUMBRIO_SOURCE_DIR) + "/po/LINGUAS");
    std::vector<std::string> languages { "" };
    for (std::string line; std::getline(list, line);)
        if (!line.empty())
            languages.push_back(line);
    // English, as the empty name, and at least ten more. A list that could not be opened leaves
    // just the one entry and fails here, where the loop below would have passed on English alone.
    ASSERT_GE(languages.size(), 11u);
    for (const std::string& language : languages) {
        std::string before = language.empty() ? "" : "LANGUAGE=" + language + " LC_MESSAGES=C.UTF-8 ";
        for (const char* program : { "numbrio", "numbrio-report" }) {
            Output help = program_output(program, "--help", before);
            EXPECT_EQ(help.status, 0) << program;
            // Help goes to standard output and the answer to a wrong option to standard error;
            // both are measured together. The lower bound of 200 bytes keeps an empty output from
            // passing as one without long lines.
            std::string shown = help.out + program_output(program, "--bogus", before).err;
            EXPECT_GT(shown.size(), 200u) << program << " " << language;
            for (size_t at = 0, end; (end = shown.find('\n', at)) != std::string::npos; at = end + 1) {
                std::string line = shown.substr(at, end - at);
                size_t columns = 0;
                // Counts characters, not bytes: a UTF-8 continuation byte has 10 as its top two
                // bits and adds nothing, so "für" is four bytes and three columns.
                for (char byte : line)
                    columns += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
                EXPECT_LE(columns, 80u) << program << " " << language << ": " << line;
            }
        }
    }
}

// Without a display the one line numbrio prints is the user's language
// whole, and says whether no display was named or the one named does not
// answer; SDL's English words stay out of it.
TEST_F(ReportReaderProgramTest, NoDisplayIsSaidInTheUsersLanguage)
{
    // WAYLAND_DISPLAY is taken away in all four cases, so that a Wayland session around the tests
    // cannot provide a display after all. An empty language leaves the fixture's LC_MESSAGES=C in
    // force, hence English.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        { "", "env -u DISPLAY -u WAYLAND_DISPLAY ", "numbrio: cannot open a display (DISPLAY is not set)\n" },
        { GERMAN, "env -u DISPLAY -u WAYLAND_DISPLAY ",
            "numbrio: kann keinen Bildschirm öffnen (DISPLAY ist nicht gesetzt)\n" },
        { "", "env -u WAYLAND_DISPLAY DISPLAY=:9876 ", "numbrio: cannot open a display: :9876 does not answer\n" },
        { RUSSIAN, "env -u WAYLAND_DISPLAY DISPLAY=:9876 ", "numbrio: не удаётся открыть экран: :9876 не отвечает\n" },
    };
    for (const auto& [language, display, said] : cases) {
        Output shown = program_output("numbrio", "", std::string(language) + display);
        EXPECT_EQ(shown.status, 1) << said;
        // The first line: a leak checker may add its own lines after it.
        EXPECT_EQ(shown.err.substr(0, shown.err.find('\n') + 1), said);
        EXPECT_EQ(shown.out, "");
    }
}
