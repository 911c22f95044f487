#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The blocks of report files, as the program appends them at the end of a
// run: a date line, one line of totals per kind, then the missed problems.
// Every run read from any number of files lands in one ReportSet.
namespace reportreader {

constexpr size_t KIND_COUNT = 4;
// In the order of the report's lines.
constexpr std::array<std::string_view, KIND_COUNT> KIND_NAMES = { "Addition", "Subtraction", "Multiplication",
    "Division" };

// Wide enough for the sum of many runs' counts.
struct Tally {
    int64_t total = 0;
    int64_t right = 0;
};

struct DateTime {
    int16_t year = 0;
    int8_t month = 0;
    int8_t day = 0;
    int8_t hours = 0;
    int8_t minutes = 0;
    int8_t seconds = 0;
    // Orders moments: later moments give larger keys.
    int64_t key() const
    {
        return ((((int64_t { year } * 13 + month) * 32 + day) * 24 + hours) * 60 + minutes) * 60 + seconds;
    }
};

// One missed problem: "Answered 11 to 7 + 5 = 12" is problem "7 + 5 = 12",
// in the report's own 8-bit bytes. The wrong answer given is not kept.
struct Miss {
    std::string problem;
    uint8_t kind = 0;
};

struct Run {
    uint32_t file = 0; // index into ReportSet::files
    uint32_t line = 0; // line of the date, counted from 1
    DateTime when;
    std::array<Tally, KIND_COUNT> tallies;
    uint32_t first_miss = 0; // index into ReportSet::misses
    uint32_t miss_count = 0;
};

struct ReportSet {
    std::vector<std::string> files;
    std::vector<Run> runs;
    std::vector<Miss> misses;
};

// A stretch of a file that could not be read as a block, and was passed over.
struct Damage {
    uint32_t line = 0; // the first line that did not fit, counted from 1
    std::string reason;
};

// Reads every block of one file's bytes into the set, under the file name
// given; a block that cannot be read is passed over to the next date line,
// and told in the list that comes back.
std::vector<Damage> read_blocks(std::string_view bytes, const std::string& file_name, ReportSet& set);

// Puts the runs in the order of their dates; runs of the same moment keep
// the order they were read in.
void order_by_date(ReportSet& set);

} // namespace reportreader
