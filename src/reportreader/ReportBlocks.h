#pragma once

#include "reportreader/ReportLines.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The blocks of report files, as the program appends them at the end of a
// run: a date line, one line of totals per kind, then the missed problems.
// Each block is handed on as it is read, so that reading keeps no more
// than one block, whatever the file's size.
namespace reportreader {

constexpr size_t KIND_COUNT = 4;
// In the order of the report's lines.
constexpr std::array<std::string_view, KIND_COUNT> KIND_NAMES = { "Addition", "Subtraction", "Multiplication",
    "Division" };
// The signs of the missed problems' lines, in the report's 8-bit bytes.
constexpr std::array<std::string_view, KIND_COUNT> KIND_SIGNS = { "+", "-", "x", "\xF7" };

// Wide enough for the sum of many runs' counts.
struct Tally {
    int64_t total = 0;
    int64_t right = 0;

    void add(const Tally& other)
    {
        total += other.total;
        right += other.right;
    }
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
    // Days since 1 March of year 0, so that the difference of two is the
    // number of days between them.
    int32_t day_number() const;
};

// One missed problem: "Answered 11 to 7 + 5 = 12" is the answer 11 given to
// 7 + 5, whose answer is 12.
struct Miss {
    int32_t given = 0;
    int32_t first = 0;
    int32_t second = 0;
    int32_t answer = 0;
    uint8_t kind = 0;
};

struct Run {
    uint32_t line = 0; // line of the date, counted from 1
    DateTime when;
    std::array<Tally, KIND_COUNT> tallies;
    std::vector<Miss> misses;
};

// A stretch of a file that could not be read as a block, and was passed over.
struct Damage {
    uint32_t line = 0; // the first line that did not fit, counted from 1
    std::string reason;
};

// The program counts the missed problems of a run in 16 bits: a block that
// lists more is damaged.
constexpr size_t MOST_MISSES_IN_A_RUN = 32767;

using RunTaker = std::function<void(const Run&)>;
using DamageTaker = std::function<void(const Damage&)>;

// Reads every block of the lines, handing each run on as it is read; a
// block that cannot be read is passed over to the next date line, and told.
void read_blocks(ReportLines& lines, const RunTaker& take_run, const DamageTaker& take_damage);

// The run's four kinds together.
Tally run_total(const Run& run);

// "7 + 5 = 12", in the report's 8-bit bytes.
std::string problem_text(const Miss& miss);

} // namespace reportreader
