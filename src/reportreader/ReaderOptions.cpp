/*
 * Turns the command line into Options in one pass from left to right, or into an exit code that
 * main returns at once. Arguments that are no option become reports in the order given, and days
 * go through day_of, which checks the form first and the calendar second. A refused day gets its
 * own message before the usage text, other mistakes the usage text alone.
 */
#include "reportreader/ReaderOptions.h"

#include "reportreader/ReaderWords.h"

#include <cstdio>

#ifndef NUMBRIO_VERSION
#define NUMBRIO_VERSION "unknown"
#endif

namespace reportreader {

namespace {

int usage_error()
{
    std::fputs(reader_words::usage(), stderr);
    return 2;
}

bool leap(int year)
{
    // 2024 and 2000 are leap years, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The digits of text from at, as a number; nothing when one is no digit.
std::optional<int> digits(const std::string& text, size_t at, size_t count)
{
    int number = 0;
    // The caller makes sure that text reaches to at + count; day_of checks the length of 10 first.
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        number = number * 10 + (text[i] - '0');
    }
    return number;
}

// "2026-11-02" or "02.11.2026", every digit written and the day one the
// calendar has, at the given time of that day. 2026-1-2 or 31.02.2026 is a
// mistake worth saying so, not a day to guess at; so is 02/01/2027, which
// one country reads as January and the next as February.
std::optional<DateTime> day_of(const std::string& text, int8_t hours, int8_t minutes, int8_t seconds,
    reader_words::DayFault& fault)
{
    std::optional<int> year, month, day;
    if (text.size() == 10 && text[4] == '-' && text[7] == '-')
        year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
    else if (text.size() == 10 && text[2] == '.' && text[5] == '.')
        day = digits(text, 0, 2), month = digits(text, 3, 2), year = digits(text, 6, 4);
    // Set before the parts are looked at, since a wrong form leaves them empty: 02/01/2027 gives
    // slashes, 2026-1-2 gives other_form.
    fault = text.find('/') != std::string::npos ? reader_words::DayFault::slashes
                                                : reader_words::DayFault::other_form;
    if (!year || !month || !day)
        return std::nullopt;
    fault = reader_words::DayFault::no_such_day;
    if (*year < 1 || *month < 1 || *month > 12 || *day < 1)
        return std::nullopt;
    constexpr int DAYS[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    // 29.02.2024 passes with 28 + 1 days, 29.02.2023 does not. The month is already known to be 1
    // to 12, so the index stays inside DAYS.
    if (*day > DAYS[*month - 1] + (*month == 2 && leap(*year) ? 1 : 0))
        return std::nullopt;
    return DateTime { static_cast<int16_t>(*year), static_cast<int8_t>(*month), static_cast<int8_t>(*day), hours,
        minutes, seconds };
}

// Says why the day is refused, then how the command line goes.
int day_error(const char* option, const std::string& given, reader_words::DayFault fault)
{
    reader_words::not_a_day(option, given, fault);
    return usage_error();
}

} // namespace

std::optional<int> parse_arguments(int argc, char** argv, Options& options)
{
    bool names_only = false;
    for (int index = 1; index < argc; ++index) {
        std::string argument = argv[index];
        // Takes both "--since DATE" and "--since=DATE". The first form moves index on, so that the
        // loop does not read the value again as an argument; without a match index stays, and the
        // next option can be tried. "--since=" with nothing behind it gives nothing and ends as a
        // usage error.
        auto value = [&](const char* option) -> std::optional<std::string> {
            std::string prefix = std::string(option) + "=";
            if (argument == option && index + 1 < argc)
                return std::string(argv[++index]);
            if (argument.rfind(prefix, 0) == 0 && argument.size() > prefix.size())
                return argument.substr(prefix.size());
            return std::nullopt;
        };
        // After "--" even "--csv" is a report's name; a lone "-" is one anywhere.
        if (names_only || argument.empty() || argument[0] != '-' || argument == "-") {
            options.reports.push_back({ argument, "" });
        } else if (argument == "--") {
            names_only = true;
        } else if (argument == "--help") {
            std::fputs(reader_words::usage(), stdout);
            std::fputs(reader_words::help().c_str(), stdout);
            return 0;
        } else if (argument == "--version") {
            std::puts("numbrio-report " NUMBRIO_VERSION);
            return 0;
        } else if (argument == "--csv") {
            options.csv = true;
        } else if (argument == "--open") {
            options.open = true;
        } else if (std::optional<std::string> file = value("--html")) {
            options.html = *file;
        } else if (std::optional<std::string> day = value("--since")) {
            reader_words::DayFault fault {};
            if (!(options.since = day_of(*day, 0, 0, 0, fault)))
                return day_error("--since", *day, fault);
        } else if (std::optional<std::string> last = value("--until")) {
            reader_words::DayFault fault {};
            // The last second of the day, so that runs made during that day still count.
            if (!(options.until = day_of(*last, 23, 59, 59, fault)))
                return day_error("--until", *last, fault);
        } else if (std::optional<std::string> pupil = value("--pupil")) {
            size_t equals = pupil->find('=');
            // The first = parts name and file, so anna=a=b.rpt is the file a=b.rpt of anna;
            // neither side may be empty.
            if (equals == 0 || equals == std::string::npos || equals + 1 == pupil->size())
                return usage_error();
            options.reports.push_back({ pupil->substr(equals + 1), pupil->substr(0, equals) });
        } else {
            return usage_error();
        }
    }
    // The rows and the page cannot both go to standard output.
    if (options.csv && page_to_standard_output(options))
        return usage_error();
    // The reports may still be empty here; main then adds the default one.
    return std::nullopt;
}


} // namespace reportreader
