#pragma once

#include "platform/system/Catalogue.h"
#include "reportreader/Formats.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

// The words of the command line and of the messages, together, in the
// language of messages. The option names and the program's name stay as
// they are in every language.
namespace reportreader::reader_words {

using platform::translate;
using platform::with_texts;

inline const char* usage()
{
    // TRANSLATORS: keep the options and the program's name as they are; the
    // words in capitals may be translated. No line longer than 80 characters.
    return translate("usage: numbrio-report [--csv] [--html FILE] [--open] [--since DATE]\n"
                     "                      [--until DATE] [--pupil NAME=REPORT]... [REPORT...]\n");
}

// A paragraph at a time, so that a change to one leaves the others translated.
inline std::string help()
{
    std::string text = translate("Shows the progress recorded in Numbrio's report files, pupil by pupil.\n");
    text += "\n";
    text += translate("With no REPORT, reads the report file that Numbrio appends to, found as\n"
                      "Numbrio finds it: the Report key of the ReportFile section of numbrio.ini\n"
                      "(in the current directory, else in $XDG_CONFIG_HOME/numbrio/), or\n"
                      "numbrio.rpt in the current directory. A REPORT of - is standard input.\n");
    text += "\n";
    text += translate("Each REPORT is one pupil's: named by its folder when the file is\n"
                      "numbrio.rpt (class/anna/numbrio.rpt is anna's), else by the file's name\n"
                      "without its extension (class/ben.rpt is ben's). Reports of one name, from\n"
                      "home and from school, are one pupil, their runs taken in date order.\n");
    text += "\n";
    text += translate("Prints per pupil the runs, the problems and the days since the last run;\n"
                      "per kind the share right over all runs, in the first and in the latest;\n"
                      "and the facts missed most often, the answers given to each. A problem and\n"
                      "its turned-around twin (7 x 8 and 8 x 7) are one fact.\n");
    text += "\n";
    // TRANSLATORS: keep the options, and the descriptions in the column they
    // start in; no line longer than 80 characters.
    text += translate("  --csv               print one row per pupil, run and kind instead\n"
                      "  --html FILE         write the class's page: a table of the pupils, then\n"
                      "                      each pupil's charts and missed facts; a page per\n"
                      "                      pupil when printed\n"
                      "  --open              write the class's page to $XDG_CACHE_HOME/numbrio/\n"
                      "                      and open it in the desktop's browser\n"
                      "  --pupil NAME=REPORT read REPORT as the pupil NAME\n"
                      "  --since DATE        only the runs from that day on (2026-11-02 or 02.11.2026)\n"
                      "  --until DATE        only the runs up to that day\n"
                      "  --help              show this text\n"
                      "  --version           show the version\n");
    text += "\n";
    text += translate("A block of a report that cannot be read is passed over, with a line on\n"
                      "standard error that names the file and the line; the text and the page\n"
                      "name it too, under \"Passed over\", with the runs dated after today,\n"
                      "which are set apart. A FILE of - writes the page to standard output.\n"
                      "Only regular files are read; memory grows with the pupils, their days\n"
                      "and the facts they miss, not with the runs (with --csv, some 48 bytes\n"
                      "per run).\n");
    return text;
}

// The pupil of a report read from standard input; the rows for a
// spreadsheet keep the English name, as they keep every word English.
inline const char* standard_input(bool in_rows)
{
    // TRANSLATORS: the pupil of a report read from standard input.
    constexpr const char* ENGLISH = platform::translated_later("standard input");
    return in_rows ? ENGLISH : translate(ENGLISH);
}
// TRANSLATORS: standard output named in a message.
inline const char* standard_output() { return translate("standard output"); }

inline void say(const std::string& message)
{
    std::fprintf(stderr, "numbrio-report: %s\n", message.c_str());
}

inline void cannot_read(const std::string& name, const std::string& why)
{
    // TRANSLATORS: a file's name and why it could not be read.
    say(with_texts(translate("cannot read %1$s: %2$s"), { name, why }));
}
inline void damaged(const std::string& name, uint32_t line, const std::string& reason)
{
    // TRANSLATORS: a report's name, the line and what is wrong with it.
    say(with_texts(translate("%1$s:%2$d: %3$s; block skipped"),
        { name, std::to_string(line), translate(reason.c_str()) }));
}
inline void would_replace(const std::string& output, const std::string& report)
{
    say(with_texts(translate("%1$s is the report %2$s: it is read, never written over"), { output, report }));
}
inline void emptied_by_the_shell(const std::string& report)
{
    // TRANSLATORS: keep the shell's > as it is.
    say(with_texts(translate("%s is empty: standard output goes to it, and the shell's > emptied it before "
                             "numbrio-report started; nothing is read or written"),
        { report }));
}
inline void cannot_write(const std::string& name, int error)
{
    say(with_texts(translate("cannot write %1$s: %2$s"), { name, std::strerror(error) }));
}
inline void no_cache_folder()
{
    say(translate("no folder for the page: neither XDG_CACHE_HOME nor HOME is set"));
}
inline void cannot_open_page(const std::string& page, const std::string& why)
{
    say(with_texts(translate("the page is in %1$s, but xdg-open could not show it: %2$s"), { page, why }));
}
inline std::string exit_status(int status)
{
    // TRANSLATORS: why xdg-open could not show the page.
    return with_texts(translate("exit status %d"), { std::to_string(status) });
}
// Why a day on the command line is refused.
enum class DayFault {
    other_form,
    slashes,     // 02/01/2027: the second of January, or the first of February?
    no_such_day, // 2026-02-31
};
inline void not_a_day(const std::string& option, const std::string& given, DayFault why)
{
    switch (why) {
    case DayFault::slashes:
        // TRANSLATORS: an option and the day given to it, then why it is
        // refused; the two days at the end are the forms it takes.
        say(with_texts(translate("%1$s %2$s: with slashes a day reads two ways, the day first or the month "
                                 "first; write it as 2026-11-02 or 02.11.2026"),
            { option, given }));
        return;
    case DayFault::no_such_day:
        say(with_texts(translate("%1$s %2$s: the calendar has no such day"), { option, given }));
        return;
    case DayFault::other_form:
        say(with_texts(translate("%1$s %2$s: not a day; write it as 2026-11-02 or 02.11.2026"), { option, given }));
        return;
    }
}
inline void no_runs(reportreader::NoRuns why)
{
    switch (why) {
    case NoRuns::NothingRead:
        say(translate("no runs to show: no report could be read"));
        return;
    case NoRuns::NoneHeld:
        say(translate("no runs to show: the reports hold none"));
        return;
    case NoRuns::NoneBetween:
        say(translate("no runs to show between the days asked for"));
        return;
    }
}

} // namespace reportreader::reader_words
