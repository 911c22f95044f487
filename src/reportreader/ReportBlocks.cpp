#include "reportreader/ReportBlocks.h"

#include "platform/system/Catalogue.h"

#include <algorithm>
#include <optional>

namespace reportreader {

namespace {

constexpr std::string_view MISSED_HEADING = "The following problems were missed:";

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::optional<int> two_digits(std::string_view text, size_t at, int highest, int lowest = 0)
{
    if (!is_digit(text[at]) || !is_digit(text[at + 1]))
        return std::nullopt;
    int value = (text[at] - '0') * 10 + (text[at + 1] - '0');
    if (value < lowest || value > highest)
        return std::nullopt;
    return value;
}

// "dd.mm.yyyy      hh:mm:ss"
std::optional<DateTime> read_date_line(std::string_view line)
{
    if (line.size() != 24 || line[2] != '.' || line[5] != '.' || line.substr(10, 6) != "      " || line[18] != ':'
        || line[21] != ':')
        return std::nullopt;
    auto day = two_digits(line, 0, 31, 1);
    auto month = two_digits(line, 3, 12, 1);
    auto century = two_digits(line, 6, 99);
    auto year = two_digits(line, 8, 99);
    auto hours = two_digits(line, 16, 23);
    auto minutes = two_digits(line, 19, 59);
    auto seconds = two_digits(line, 22, 59);
    if (!day || !month || !century || !year || !hours || !minutes || !seconds)
        return std::nullopt;
    return DateTime { static_cast<int16_t>(*century * 100 + *year), static_cast<int8_t>(*month),
        static_cast<int8_t>(*day), static_cast<int8_t>(*hours), static_cast<int8_t>(*minutes),
        static_cast<int8_t>(*seconds) };
}

// A count as the program writes one: digits, no sign, no leading zero.
// Takes it off the front of text.
std::optional<int32_t> take_count(std::string_view& text)
{
    size_t length = 0;
    while (length < text.size() && is_digit(text[length]))
        ++length;
    if (length == 0 || length > 9 || (length > 1 && text[0] == '0'))
        return std::nullopt;
    int32_t value = 0;
    for (size_t i = 0; i < length; ++i)
        value = value * 10 + (text[i] - '0');
    text.remove_prefix(length);
    return value;
}

// A number of a problem, which may be negative.
std::optional<int32_t> take_number(std::string_view& text)
{
    bool negative = !text.empty() && text[0] == '-';
    if (negative)
        text.remove_prefix(1);
    std::optional<int32_t> value = take_count(text);
    if (value && negative)
        return -*value;
    return value;
}

bool take(std::string_view& text, std::string_view expected)
{
    if (text.substr(0, expected.size()) != expected)
        return false;
    text.remove_prefix(expected.size());
    return true;
}

// "Addition: 3 total, 2 correct."
std::optional<Tally> read_totals_line(std::string_view line, std::string_view kind)
{
    if (!take(line, kind) || !take(line, ": "))
        return std::nullopt;
    std::optional<int32_t> total = take_count(line);
    if (!total || !take(line, " total, "))
        return std::nullopt;
    std::optional<int32_t> right = take_count(line);
    if (!right || line != " correct." || *right > *total)
        return std::nullopt;
    return Tally { *total, *right };
}

std::optional<uint8_t> kind_of_sign(std::string_view sign)
{
    for (size_t kind = 0; kind < KIND_COUNT; ++kind)
        if (sign == KIND_SIGNS[kind])
            return static_cast<uint8_t>(kind);
    return std::nullopt;
}

// "Answered 11 to 7 + 5 = 12"
std::optional<Miss> read_miss(std::string_view line)
{
    if (!take(line, "Answered "))
        return std::nullopt;
    std::optional<int32_t> given = take_number(line);
    if (!given || !take(line, " to "))
        return std::nullopt;
    std::optional<int32_t> first = take_number(line);
    if (!first || !take(line, " "))
        return std::nullopt;
    size_t blank = line.find(' ');
    std::optional<uint8_t> kind = kind_of_sign(line.substr(0, blank));
    if (!kind || blank == std::string_view::npos)
        return std::nullopt;
    line.remove_prefix(blank + 1);
    std::optional<int32_t> second = take_number(line);
    if (!second || !take(line, " = "))
        return std::nullopt;
    std::optional<int32_t> answer = take_number(line);
    if (!answer || !line.empty())
        return std::nullopt;
    return Miss { *given, *first, *second, *answer, *kind };
}

struct Failure {
    uint32_t line;
    const char* reason;
};

// A date line glued to the end of another: a last line left without its line
// end (by hand, or by a copy cut short) had the next run's block written
// straight after it.
size_t glued_date_at(std::string_view line)
{
    constexpr size_t DATE_LINE = 24;
    if (line.size() <= DATE_LINE || !read_date_line(line.substr(line.size() - DATE_LINE)))
        return 0;
    return line.size() - DATE_LINE;
}

// NUL bytes stand where a power cut left the file longer than what reached
// it, or in the hole of a sparse file.
bool is_nul_bytes(std::string_view line)
{
    return !line.empty() && line.find_first_not_of('\0') == std::string_view::npos;
}

// Reads one block from its date line on; gives the line that did not fit
// when it cannot. A block that stops early, after its totals, at the end of
// the file or at the next date line, still counts as far as it goes.
std::optional<Failure> read_block(ReportLines& lines, const RunTaker& take_run)
{
    Run run;
    run.line = lines.number();
    std::string_view first = *lines.next();
    std::optional<DateTime> when = read_date_line(first);
    if (!when && is_nul_bytes(first))
        return Failure { run.line, platform::translated_later("only NUL bytes, as a power cut leaves them") };
    if (!when)
        return Failure { run.line, platform::translated_later("not the date line of a block") };
    run.when = *when;
    for (size_t kind = 0; kind < KIND_COUNT; ++kind) {
        uint32_t number = lines.number();
        std::optional<std::string_view> line = lines.next();
        if (!line)
            return Failure { number, platform::translated_later("the block ends before its totals do") };
        std::optional<Tally> tally = read_totals_line(*line, KIND_NAMES[kind]);
        if (!tally)
            return Failure { number, platform::translated_later("not the totals line the block needs here") };
        run.tallies[kind] = *tally;
    }
    auto keep = [&] {
        take_run(run);
        return std::nullopt;
    };
    auto fail = [](uint32_t number, const char* reason) { return Failure { number, reason }; };
    // A block whose last empty line is missing lost nothing that counts.
    auto next_block_or_end = [&] { return lines.at_end() || read_date_line(*lines.peek()); };
    if (next_block_or_end())
        return keep();
    uint32_t number = lines.number();
    std::optional<std::string_view> line = lines.next();
    if (!line->empty())
        return fail(number, platform::translated_later("not the empty line that follows the totals"));
    if (lines.peek() != MISSED_HEADING)
        return keep();
    lines.next();
    if (next_block_or_end())
        return keep();
    number = lines.number();
    if (lines.next() != std::string_view())
        return fail(number, platform::translated_later("not the empty line under the missed problems' heading"));
    while (true) {
        if (next_block_or_end())
            return keep();
        number = lines.number();
        line = lines.next();
        if (line->empty())
            return keep();
        std::optional<Miss> miss = read_miss(*line);
        if (!miss)
            return fail(number, platform::translated_later("not a missed problem"));
        if (run.misses.size() == MOST_MISSES_IN_A_RUN)
            return fail(number, platform::translated_later("more missed problems than a run can have"));
        run.misses.push_back(*miss);
    }
}

// Passes over lines up to the next one that could open a block.
void skip_to_next_block(ReportLines& lines)
{
    while (!lines.at_end() && !read_date_line(*lines.peek()))
        lines.next();
}

} // namespace

void read_blocks(ReportLines& lines, const RunTaker& take_run, const DamageTaker& take_damage)
{
    lines.split_with(glued_date_at);
    while (!lines.at_end()) {
        // Empty lines between blocks lose nothing, so they pass without a word.
        if (lines.peek()->empty()) {
            lines.next();
            continue;
        }
        uint32_t start = lines.number();
        if (std::optional<Failure> failure = read_block(lines, take_run)) {
            take_damage({ failure->line, failure->reason });
            // A block cut short often runs into the next one's date line,
            // which opens a block of its own.
            if (failure->line != start && failure->line + 1 == lines.number()) {
                lines.unread();
                if (read_date_line(*lines.peek()))
                    continue;
                lines.next();
            }
            skip_to_next_block(lines);
        }
    }
}

Tally run_total(const Run& run)
{
    Tally total;
    for (const Tally& tally : run.tallies)
        total.add(tally);
    return total;
}

std::string problem_text(const Miss& miss)
{
    return std::to_string(miss.first) + " " + std::string(KIND_SIGNS[miss.kind]) + " " + std::to_string(miss.second)
        + " = " + std::to_string(miss.answer);
}

int32_t DateTime::day_number() const
{
    // Years that begin in March put the leap day at the end of one.
    int32_t y = year - (month <= 2 ? 1 : 0);
    int32_t m = month + (month <= 2 ? 9 : -3);
    return 365 * y + y / 4 - y / 100 + y / 400 + (153 * m + 2) / 5 + day - 1;
}

} // namespace reportreader
