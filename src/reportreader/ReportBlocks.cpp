#include "reportreader/ReportBlocks.h"

#include <algorithm>
#include <optional>

namespace reportreader {

namespace {

constexpr std::string_view MISSED_HEADING = "The following problems were missed:";

// Lines ended by CR LF; a lone LF ends a line too, so that a report that
// passed through a tool which dropped the CRs still reads.
class Lines {
public:
    explicit Lines(std::string_view bytes)
        : m_bytes(bytes)
    {
    }

    bool at_end() const { return m_position >= m_bytes.size(); }
    // The number, counted from 1, of the line that next() gives next.
    uint32_t number() const { return m_number; }

    std::optional<std::string_view> peek() const
    {
        if (at_end())
            return std::nullopt;
        std::string_view line = m_bytes.substr(m_position, end_of_line() - m_position);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return line;
    }
    std::optional<std::string_view> next()
    {
        std::optional<std::string_view> line = peek();
        if (!line)
            return line;
        m_last = { m_position, m_number };
        // The line's own length finds its end again without a search.
        m_position += line->size();
        m_position += m_position < m_bytes.size() && m_bytes[m_position] == '\r' ? 1 : 0;
        m_position += m_position < m_bytes.size() && m_bytes[m_position] == '\n' ? 1 : 0;
        ++m_number;
        return line;
    }
    // Gives the line that next() gave last once more.
    void unread()
    {
        m_position = m_last.position;
        m_number = m_last.number;
    }

private:
    size_t end_of_line() const
    {
        size_t end = m_bytes.find('\n', m_position);
        return end == std::string_view::npos ? m_bytes.size() : end;
    }

    std::string_view m_bytes;
    size_t m_position = 0;
    uint32_t m_number = 1;
    struct {
        size_t position = 0;
        uint32_t number = 1;
    } m_last;
};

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
    if (sign == "+")
        return 0;
    if (sign == "-")
        return 1;
    if (sign == "x")
        return 2;
    if (sign == "\xF7")
        return 3;
    return std::nullopt;
}

// "Answered 11 to 7 + 5 = 12"
std::optional<Miss> read_miss(std::string_view line)
{
    if (!take(line, "Answered ") || !take_number(line) || !take(line, " to "))
        return std::nullopt;
    std::string_view problem = line;
    if (!take_number(line) || !take(line, " "))
        return std::nullopt;
    size_t blank = line.find(' ');
    std::optional<uint8_t> kind = kind_of_sign(line.substr(0, blank));
    if (!kind || blank == std::string_view::npos)
        return std::nullopt;
    line.remove_prefix(blank + 1);
    if (!take_number(line) || !take(line, " = ") || !take_number(line) || !line.empty())
        return std::nullopt;
    return Miss { std::string(problem), *kind };
}

struct Failure {
    uint32_t line;
    const char* reason;
};

// Reads one block from its date line on; gives the line that did not fit
// when it cannot. A block that stops early, after its totals, at the end of
// the file or at the next date line, still counts as far as it goes.
std::optional<Failure> read_block(Lines& lines, uint32_t file, ReportSet& set)
{
    Run run;
    run.file = file;
    run.line = lines.number();
    std::optional<DateTime> when = read_date_line(*lines.next());
    if (!when)
        return Failure { run.line, "not the date line of a block" };
    run.when = *when;
    for (size_t kind = 0; kind < KIND_COUNT; ++kind) {
        uint32_t number = lines.number();
        std::optional<std::string_view> line = lines.next();
        if (!line)
            return Failure { number, "the block ends before its totals do" };
        std::optional<Tally> tally = read_totals_line(*line, KIND_NAMES[kind]);
        if (!tally)
            return Failure { number, "not the totals line the block needs here" };
        run.tallies[kind] = *tally;
    }
    run.first_miss = static_cast<uint32_t>(set.misses.size());
    auto keep = [&] {
        run.miss_count = static_cast<uint32_t>(set.misses.size()) - run.first_miss;
        set.runs.push_back(run);
        return std::nullopt;
    };
    auto fail = [&](uint32_t number, const char* reason) {
        set.misses.resize(run.first_miss);
        return Failure { number, reason };
    };
    // A block whose last empty line is missing lost nothing that counts.
    auto next_block_or_end = [&] { return lines.at_end() || read_date_line(*lines.peek()); };
    if (next_block_or_end())
        return keep();
    uint32_t number = lines.number();
    std::optional<std::string_view> line = lines.next();
    if (!line->empty())
        return fail(number, "not the empty line that follows the totals");
    if (lines.peek() != MISSED_HEADING)
        return keep();
    lines.next();
    if (next_block_or_end())
        return keep();
    number = lines.number();
    if (lines.next() != std::string_view())
        return fail(number, "not the empty line under the missed problems' heading");
    while (true) {
        if (next_block_or_end())
            return keep();
        number = lines.number();
        line = lines.next();
        if (line->empty())
            return keep();
        std::optional<Miss> miss = read_miss(*line);
        if (!miss)
            return fail(number, "not a missed problem");
        set.misses.push_back(std::move(*miss));
    }
}

// Passes over lines up to the next one that could open a block.
void skip_to_next_block(Lines& lines)
{
    while (!lines.at_end() && !read_date_line(*lines.peek()))
        lines.next();
}

} // namespace

std::vector<Damage> read_blocks(std::string_view bytes, const std::string& file_name, ReportSet& set)
{
    auto file = static_cast<uint32_t>(set.files.size());
    set.files.push_back(file_name);
    std::vector<Damage> damages;
    Lines lines(bytes);
    while (!lines.at_end()) {
        // Empty lines between blocks lose nothing, so they pass without a word.
        if (lines.peek()->empty()) {
            lines.next();
            continue;
        }
        uint32_t start = lines.number();
        if (std::optional<Failure> failure = read_block(lines, file, set)) {
            damages.push_back({ failure->line, failure->reason });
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
    return damages;
}

void order_by_date(ReportSet& set)
{
    std::stable_sort(set.runs.begin(), set.runs.end(),
        [](const Run& a, const Run& b) { return a.when.key() < b.when.key(); });
}

} // namespace reportreader
