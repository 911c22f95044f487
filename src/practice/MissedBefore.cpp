#include "platform/Api.h"
#include "practice/MissedBefore.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <fstream>
#include <map>
#include <set>

// The reading of the answer log and of the report's missed lists, for the
// problems that come back across drills; nothing else of the practice knows
// their formats.

namespace {

// The runs, most recent last, whose misses are brought back.
constexpr size_t RECENT_RUNS = 20;
constexpr size_t RIGHT_DAYS = 2;

// An answer as the practice needs it: when, which problem, right or not.
struct Answer {
    std::string stamp; // "YYYY-MM-DD HH:MM:SS", which sorts as the time does
    std::string day;   // "YYYY-MM-DD"
    Fact fact;
    bool right = false;
};

struct Run {
    std::string name;
    std::vector<Answer> answers;
};

bool read_number(std::string_view text, int16_t& number)
{
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < INT16_MIN || value > INT16_MAX)
        return false;
    number = static_cast<int16_t>(value);
    return true;
}

std::vector<std::string_view> fields_of(std::string_view line)
{
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos)
            return fields;
        start = comma + 1;
    }
}

int16_t kind_named(std::string_view word)
{
    if (word == "addition")
        return 1;
    if (word == "subtraction")
        return 2;
    if (word == "multiplication")
        return 4;
    if (word == "division")
        return 8;
    return 0;
}

bool is_day(std::string_view text)
{
    return text.size() == 10 && text[4] == '-' && text[7] == '-';
}

void keep_in_run(std::deque<Run>& runs, const std::string& name, Answer answer)
{
    auto run = std::find_if(runs.begin(), runs.end(), [&name](const Run& kept) { return kept.name == name; });
    if (run == runs.end()) {
        runs.push_back({ name, {} });
        if (runs.size() > RECENT_RUNS)
            runs.pop_front();
        run = runs.end() - 1;
    }
    run->answers.push_back(std::move(answer));
}

// The answer log, a header line naming the columns, then one answer a line;
// a line that cannot be read is stepped over. Only the recent runs are kept.
std::deque<Run> runs_of_log(std::istream& log, const std::string& run_start)
{
    std::deque<Run> runs;
    std::string header;
    if (!std::getline(log, header))
        return runs;
    if (header.rfind("\xEF\xBB\xBF", 0) == 0)
        header.erase(0, 3);
    if (!header.empty() && header.back() == '\r')
        header.pop_back();
    std::map<std::string_view, size_t> column;
    std::vector<std::string_view> names = fields_of(header);
    for (size_t index = 0; index < names.size(); ++index)
        column.emplace(names[index], index);
    const char* wanted[] = { "run", "date", "time", "kind", "first", "second", "right" };
    for (const char* name : wanted)
        if (!column.count(name))
            return runs;
    std::string line;
    while (std::getline(log, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string_view> fields = fields_of(line);
        if (fields.size() != names.size())
            continue;
        Answer answer;
        std::string_view right = fields[column.at("right")];
        std::string_view day = fields[column.at("date")];
        std::string_view time = fields[column.at("time")];
        answer.fact.kind = kind_named(fields[column.at("kind")]);
        if (!answer.fact.kind || !is_day(day) || time.size() != 8 || (right != "1" && right != "0")
            || !read_number(fields[column.at("first")], answer.fact.first)
            || !read_number(fields[column.at("second")], answer.fact.second) || !P_CANPOSE(answer.fact))
            continue;
        answer.day = std::string(day);
        answer.stamp = answer.day + " " + std::string(time);
        answer.right = right == "1";
        if (answer.stamp >= run_start)
            continue;
        keep_in_run(runs, std::string(fields[column.at("run")]), std::move(answer));
    }
    return runs;
}

// "dd.mm.yyyy      hh:mm:ss", the first line of a report's block.
bool read_date_line(const std::string& line, std::string& stamp)
{
    if (line.size() != 24 || line.compare(10, 6, "      ") != 0 || line[2] != '.' || line[5] != '.')
        return false;
    stamp = line.substr(6, 4) + "-" + line.substr(3, 2) + "-" + line.substr(0, 2) + " " + line.substr(16, 8);
    return true;
}

// "Answered 11 to 7 + 5 = 12": the problem missed, its sign one byte of
// the report's code page ("+", "-", "x" or 0xF7 for the division sign).
bool read_miss(const std::string& line, Fact& fact)
{
    constexpr std::string_view ANSWERED = "Answered ";
    if (line.rfind(ANSWERED, 0) != 0)
        return false;
    size_t to = line.find(" to ", ANSWERED.size());
    if (to == std::string::npos)
        return false;
    std::string_view problem = std::string_view(line).substr(to + 4);
    size_t sign = problem.find(' ', 1);
    size_t equals = problem.find(" = ");
    if (sign == std::string_view::npos || sign + 3 > problem.size() || problem[sign + 2] != ' '
        || equals == std::string_view::npos || equals < sign + 3)
        return false;
    switch (problem[sign + 1]) {
    case '+':
        fact.kind = 1;
        break;
    case '-':
        fact.kind = 2;
        break;
    case 'x':
        fact.kind = 4;
        break;
    case '\xF7':
        fact.kind = 8;
        break;
    default:
        return false;
    }
    return read_number(problem.substr(0, sign), fact.first)
        && read_number(problem.substr(sign + 3, equals - sign - 3), fact.second) && P_CANPOSE(fact);
}

// The report's blocks as runs: each miss a wrong answer, and each later run
// that does not list a problem missed before stands for a right answer to it.
std::deque<Run> runs_of_report(std::istream& report, const std::string& run_start)
{
    std::deque<Run> runs;
    std::string line;
    bool in_block = false;
    while (std::getline(report, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string stamp;
        if (read_date_line(line, stamp)) {
            in_block = stamp < run_start;
            if (in_block) {
                runs.push_back({ stamp, {} });
                if (runs.size() > RECENT_RUNS)
                    runs.pop_front();
            }
            continue;
        }
        Fact fact;
        if (in_block && read_miss(line, fact))
            runs.back().answers.push_back({ runs.back().name, runs.back().name.substr(0, 10), fact, false });
    }
    std::vector<Fact> missed;
    for (Run& run : runs) {
        std::vector<Fact> missed_here;
        for (const Answer& answer : run.answers)
            missed_here.push_back(answer.fact);
        for (const Fact& fact : missed)
            if (std::find(missed_here.begin(), missed_here.end(), fact) == missed_here.end())
                run.answers.push_back({ run.name, run.name.substr(0, 10), fact, true });
        for (const Fact& fact : missed_here)
            if (std::find(missed.begin(), missed.end(), fact) == missed.end())
                missed.push_back(fact);
    }
    return runs;
}

// In time order, each miss starts its problem's count of days with a right
// answer afresh; a problem is done once it has two.
std::vector<Fact> still_missed(const std::deque<Run>& runs)
{
    std::vector<const Answer*> answers;
    for (const Run& run : runs)
        for (const Answer& answer : run.answers)
            answers.push_back(&answer);
    std::stable_sort(answers.begin(), answers.end(),
        [](const Answer* one, const Answer* other) { return one->stamp < other->stamp; });
    struct Progress {
        Fact fact;
        std::string missed;
        std::set<std::string> right_days;
    };
    std::vector<Progress> progress;
    for (const Answer* answer : answers) {
        auto known = std::find_if(progress.begin(), progress.end(),
            [answer](const Progress& entry) { return entry.fact == answer->fact; });
        if (!answer->right) {
            if (known == progress.end())
                progress.push_back({ answer->fact, answer->stamp, {} });
            else
                *known = { answer->fact, answer->stamp, {} };
        } else if (known != progress.end()) {
            known->right_days.insert(answer->day);
        }
    }
    std::stable_sort(progress.begin(), progress.end(),
        [](const Progress& one, const Progress& other) { return one.missed < other.missed; });
    std::vector<Fact> facts;
    for (const Progress& entry : progress)
        if (entry.right_days.size() < RIGHT_DAYS)
            facts.push_back(entry.fact);
    return facts;
}

} // namespace

std::string P_ANSWERLOGNAME(const std::string& report)
{
    size_t folder_end = report.rfind('/');
    size_t name_start = folder_end == std::string::npos ? 0 : folder_end + 1;
    size_t dot = report.rfind('.');
    // A leading dot starts a hidden name, not an extension.
    size_t stem_end = dot != std::string::npos && dot > name_start ? dot : report.size();
    return report.substr(0, stem_end) + "-answers.csv";
}

std::vector<Fact> P_MISSEDIN(std::istream& bytes, bool log, const std::string& run_start)
{
    return still_missed(log ? runs_of_log(bytes, run_start) : runs_of_report(bytes, run_start));
}

std::vector<Fact> P_MISSEDBEFORE(const std::string& report, const std::string& run_start)
{
    std::string log_name = P_ANSWERLOGNAME(report);
    bool log = platform::file_exists(log_name);
    std::ifstream bytes(log ? log_name : report, std::ios::binary);
    return P_MISSEDIN(bytes, log, run_start);
}
