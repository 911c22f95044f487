#pragma once

#include <cstdint>
#include <string>

// The words of the page and its charts, together.
namespace reportreader::html_words {

constexpr const char* TITLE = "Numbrio: the class's progress";
constexpr const char* PUPIL = "Pupil";
constexpr const char* RUNS = "Runs";
constexpr const char* PROBLEMS = "Problems";
constexpr const char* RIGHT = "Right";
constexpr const char* LAST_RUN = "Last run";
constexpr const char* FIRST_TO_LATEST = "first \xE2\x86\x92 latest";
constexpr const char* TREND = "trend";
constexpr const char* FROM_TO = " \xE2\x86\x92 "; // between the first and the latest share
constexpr const char* KIND = "Kind";
constexpr const char* ALL_RUNS = "All runs";
constexpr const char* FIRST = "First";
constexpr const char* LATEST = "Latest";
constexpr const char* NOT_ASKED = "not asked";
constexpr const char* MISSED_MOST_OFTEN = "Missed most often";
constexpr const char* NONE_MISSED = "None missed.";
constexpr const char* PROBLEM = "Problem";
constexpr const char* MISSED = "Missed";
constexpr const char* LAST_MISSED = "Last missed";
constexpr const char* ANSWERS_GIVEN = "Answers given";
constexpr const char* READ_FROM = "Read from ";

inline std::string made(const std::string& when, size_t files)
{
    return "Made on " + when + " from " + std::to_string(files) + (files == 1 ? " report: " : " reports: ");
}
inline std::string runs_between(const std::string& since, const std::string& until)
{
    if (since.empty())
        return "Runs up to " + until + ".";
    if (until.empty())
        return "Runs from " + since + " on.";
    return "Runs from " + since + " to " + until + ".";
}
inline std::string days_ago(int32_t days)
{
    if (days <= 0)
        return "today";
    return std::to_string(days) + (days == 1 ? " day ago" : " days ago");
}
inline std::string pupil_line(size_t runs, int64_t problems, const std::string& from, const std::string& to)
{
    std::string span = from == to ? " on " + from : " from " + from + " to " + to;
    return std::to_string(runs) + (runs == 1 ? " run, " : " runs, ") + std::to_string(problems)
        + (problems == 1 ? " problem" : " problems") + span;
}
inline std::string times(uint32_t count) { return std::to_string(count) + (count == 1 ? " time" : " times"); }
// A point's count: "5 of 8".
inline std::string of(int64_t right, int64_t total) { return std::to_string(right) + " of " + std::to_string(total); }
inline std::string point_title(const std::string& count, const std::string& days)
{
    return count + " right, " + days;
}
inline std::string chart_title(const std::string& kind) { return kind + ": share right over the days"; }
inline std::string days_per_point(int32_t days)
{
    return "Each point of the charts stands for the runs of " + std::to_string(days) + " days in a row.";
}

} // namespace reportreader::html_words
