#include "reportreader/Formats.h"

#include "platform/gfx/Codepage.h"
#include "platform/system/Catalogue.h"

#include <array>
#include <clocale>
#include <cstdio>
#include <langinfo.h>

namespace reportreader {

std::string utf8_of(std::string_view report_text)
{
    return platform::Codepage::to_utf8(report_text);
}

namespace {

// The day written by a pattern of the C library's kind: %d (or %e) the day,
// %m the month, %Y or %y the year, %F and %D as they stand for those; the
// year always has its four digits, since a class's runs may span years.
// Nothing for a pattern with anything else (a month's name, say).
std::optional<std::string> day_by(std::string_view pattern, const DateTime& when)
{
    std::string out;
    auto digits = [&out](int number, int count) {
        char text[8];
        std::snprintf(text, sizeof text, "%0*d", count, number);
        out += text;
    };
    for (size_t at = 0; at < pattern.size(); ++at) {
        if (pattern[at] != '%') {
            out += pattern[at];
            continue;
        }
        if (++at == pattern.size())
            return std::nullopt;
        switch (pattern[at]) {
        case 'd':
        case 'e':
            digits(when.day, 2);
            break;
        case 'm':
            digits(when.month, 2);
            break;
        case 'Y':
        case 'y':
            digits(when.year, 4);
            break;
        case 'F':
            out += *day_by("%Y-%m-%d", when);
            break;
        case 'D':
            out += *day_by("%m/%d/%Y", when);
            break;
        case '%':
            out += '%';
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

// The reader's way of writing a day: the locale's (LC_TIME), where the C
// library has one for it; else, as in the C locale, the way of the
// language of messages.
std::string& locale_day_pattern()
{
    static std::string pattern;
    return pattern;
}

std::string day_pattern()
{
    if (!locale_day_pattern().empty())
        return locale_day_pattern();
    // TRANSLATORS: how a day is written where the reader's locale does not
    // say: %d the day, %m the month, %Y the year, each with its zeros
    // ("%d/%m/%Y" gives 28/12/2026).
    return platform::translate_in("date", "%d.%m.%Y");
}

} // namespace

void take_reader_conventions()
{
    const std::string c_pattern = nl_langinfo(D_FMT);
    const char* locale = std::setlocale(LC_TIME, "");
    std::string_view name = locale ? locale : "C";
    bool plain = name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
    // A C library without data of its own for a locale (the browser's,
    // musl) takes any name and gives the C locale's American form.
    std::string pattern = plain ? "" : nl_langinfo(D_FMT);
    locale_day_pattern() = pattern == c_pattern ? "" : pattern;
    DateTime sample { 2026, 12, 28, 0, 0, 0 };
    if (!day_by(locale_day_pattern(), sample))
        locale_day_pattern().clear();
}

std::string date_text(const DateTime& when)
{
    char time[16];
    std::snprintf(time, sizeof time, " %02d:%02d:%02d", when.hours, when.minutes, when.seconds);
    return day_text(when) + time;
}

std::string day_text(const DateTime& when)
{
    std::optional<std::string> day = day_by(day_pattern(), when);
    if (!day)
        day = day_by("%d.%m.%Y", when);
    return *day;
}

// Years are counted from 1 March, which puts the leap day last, and day 0 is 01.03.0000. Day 306
// has of_year 306 and month_from_march 10, which gives 01.01.0001. A negative day is rounded down
// to its era: day -1 falls in era -1 and gives 29.02.0000.
std::string day_text(int32_t day_number)
{
    // The inverse of DateTime::day_number(), by 400-year eras.
    int32_t era = (day_number >= 0 ? day_number : day_number - 146096) / 146097;
    int32_t of_era = day_number - era * 146097;
    // The corrections keep a leap day in its own year: day 1460 of the era gives 1459 / 365 = 3,
    // where 1460 / 365 would already be year 4.
    int32_t year_of_era = (of_era - of_era / 1460 + of_era / 36524 - of_era / 146096) / 365;
    int32_t of_year = of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    // Five months from March on always take 153 days. Day 31 of the year gives 157 / 153 = 1,
    // April, and the line for the day then gives 31 - 31 + 1 = 1.
    int32_t month_from_march = (5 * of_year + 2) / 153;
    DateTime when;
    when.day = static_cast<int8_t>(of_year - (153 * month_from_march + 2) / 5 + 1);
    when.month = static_cast<int8_t>(month_from_march < 10 ? month_from_march + 3 : month_from_march - 9);
    // January and February close a year that began in March, so they belong to the next calendar
    // year.
    when.year = static_cast<int16_t>(year_of_era + era * 400 + (when.month <= 2 ? 1 : 0));
    return day_text(when);
}

std::string percent_shown(int value)
{
    // TRANSLATORS: a share as the language writes it: "%d%%" gives 67%,
    // "%d %%" with a no-break space 67 %, "%%%d" %67.
    return platform::with_numbers(platform::translate_in("percent", "%d%%"), { value });
}

std::string percent_text(const Tally& tally)
{
    std::optional<int> value = percent(tally);
    return value ? percent_shown(*value) : "-";
}

std::string fraction_text(const Tally& tally)
{
    return std::to_string(tally.right) + "/" + std::to_string(tally.total);
}

std::string fact_text(const MissedFact& fact)
{
    std::string text = utf8_of(problem_text(fact.problem));
    if (fact.turned_around)
        text += " (" + std::to_string(fact.problem.second) + " " + utf8_of(KIND_SIGNS[fact.problem.kind]) + " "
            + std::to_string(fact.problem.first) + ")";
    return text;
}

std::string terminal_safe(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    auto escape = [&out](unsigned char byte) {
        char code[8];
        std::snprintf(code, sizeof code, "\\x%02X", byte);
        out += code;
    };
    for (size_t at = 0; at < text.size();) {
        auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            if (byte < 0x20 || byte == 0x7F)
                escape(byte);
            else
                out += static_cast<char>(byte);
            ++at;
            continue;
        }
        // A whole UTF-8 sequence passes, unless it is one of the C1 controls.
        size_t length = byte >= 0xF0 && byte < 0xF5 ? 4 : byte >= 0xE0 ? 3
            : byte >= 0xC2 && byte < 0xE0                              ? 2
                                                                       : 0;
        // A sequence cut off by the end of the text is not whole; testing that first keeps the
        // loop below inside the text.
        bool whole = length > 0 && at + length <= text.size();
        for (size_t i = 1; whole && i < length; ++i)
            whole = (static_cast<unsigned char>(text[at + i]) & 0xC0) == 0x80;
        // U+0080 to U+009F are written C2 80 to C2 9F; from C2 A0 on the characters can be shown.
        bool control = length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0;
        if (!whole || control) {
            // Only the first byte is written out and the next is judged afresh, so C2 9B comes out
            // as \xC2\x9B, while a letter after a broken lead byte is kept.
            escape(byte);
            ++at;
            continue;
        }
        out.append(text.substr(at, length));
        at += length;
    }
    return out;
}

int32_t days_between(const DateTime& earlier, const DateTime& later)
{
    return later.day_number() - earlier.day_number();
}

const char* kind_name(size_t kind)
{
    static const std::array<const char*, KIND_COUNT> NAMES = { platform::translated_later("Addition"),
        platform::translated_later("Subtraction"), platform::translated_later("Multiplication"),
        platform::translated_later("Division") };
    // Looked up at each call, not once when the static table is made. The table's order must match
    // the kind numbers.
    return platform::translate(NAMES[kind]);
}

std::string counted(const char* english_one, const char* english_many, int64_t count)
{
    // The count is used twice, to choose the plural form and as the text put into it. The choice
    // takes it as unsigned, so it must not be negative.
    const char* text = platform::translate_plural(english_one, english_many, static_cast<unsigned long>(count));
    return platform::with_texts(text, { std::to_string(count) });
}

std::string runs_text(size_t runs)
{
    return counted("%d run", "%d runs", static_cast<int64_t>(runs));
}

std::string problems_text(int64_t problems)
{
    return counted("%d problem", "%d problems", problems);
}

std::string times_text(uint32_t count)
{
    // TRANSLATORS: how often a fact was missed, or one answer given to it.
    return counted("%d time", "%d times", count);
}

std::string span_text(const std::string& from, const std::string& to)
{
    // The days are compared as finished texts, so both must come in the same format.
    if (from == to)
        // TRANSLATORS: the one day of a pupil's runs.
        return platform::with_texts(platform::translate("on %s"), { from });
    // TRANSLATORS: the first and the last day of a pupil's runs.
    return platform::with_texts(platform::translate("from %1$s to %2$s"), { from, to });
}

} // namespace reportreader
