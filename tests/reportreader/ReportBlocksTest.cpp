#include "reportreader/ReportBlocks.h"
#include "reportreader/ReportSummary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace reportreader;

namespace {

// A block as the program writes it, CR LF line ends and all.
std::string block(const std::string& date, std::array<std::pair<int, int>, 4> totals,
    const std::vector<std::string>& missed = {})
{
    std::string bytes = date + "\r\n";
    for (size_t kind = 0; kind < 4; ++kind)
        bytes += std::string(KIND_NAMES[kind]) + ": " + std::to_string(totals[kind].first) + " total, "
            + std::to_string(totals[kind].second) + " correct.\r\n";
    if (!missed.empty()) {
        bytes += "\r\nThe following problems were missed:\r\n\r\n";
        for (const std::string& line : missed)
            bytes += line + "\r\n";
    }
    return bytes + "\r\n";
}

const std::string FIRST = block("22.12.2026      10:00:00", { { { 2, 1 }, { 3, 0 }, { 1, 1 }, { 1, 0 } } },
    { "Answered 4 to 1 - 0 = 1", "Answered 22 to 6 + 15 = 21", "Answered 9 to 8 \xF7 1 = 8",
        "Answered 6 to 0 - 0 = 0", "Answered -8 to -14 x -9 = 126" });
const std::string SECOND = block("23.12.2026      07:05:09", { { { 4, 4 }, { 0, 0 }, { 0, 0 }, { 1, 0 } } },
    { "Answered 9 to 8 \xF7 1 = 8" });
const std::string THIRD = block("01.01.2027      00:00:00", { { { 1, 1 }, { 0, 0 }, { 0, 0 }, { 0, 0 } } });

struct Read {
    ReportSet set;
    std::vector<Damage> damages;
};
Read read(const std::string& bytes)
{
    Read result;
    result.damages = read_blocks(bytes, "class/anna.rpt", result.set);
    return result;
}

std::vector<uint32_t> damage_lines(const Read& result)
{
    std::vector<uint32_t> lines;
    for (const Damage& damage : result.damages)
        lines.push_back(damage.line);
    return lines;
}

std::vector<std::string> dates_of(const ReportSet& set)
{
    std::vector<std::string> dates;
    for (const reportreader::Run& run : set.runs)
        dates.push_back(std::to_string(run.when.day) + "." + std::to_string(run.when.month) + "."
            + std::to_string(run.when.year) + " " + std::to_string(run.when.hours) + ":"
            + std::to_string(run.when.minutes) + ":" + std::to_string(run.when.seconds));
    return dates;
}

} // namespace

TEST(ReportBlocks, ReadsEveryFieldOfWholeBlocks)
{
    Read result = read(FIRST + SECOND + THIRD);
    EXPECT_TRUE(result.damages.empty());
    ASSERT_EQ(result.set.runs.size(), 3u);
    EXPECT_EQ(result.set.files, std::vector<std::string> { "class/anna.rpt" });
    const std::vector<std::string> dates { "22.12.2026 10:0:0", "23.12.2026 7:5:9", "1.1.2027 0:0:0" };
    EXPECT_EQ(dates_of(result.set), dates);
    const reportreader::Run& first = result.set.runs[0];
    EXPECT_EQ(first.line, 1u);
    EXPECT_EQ(result.set.runs[1].line, 15u);
    EXPECT_EQ(result.set.runs[2].line, 25u);
    EXPECT_EQ(first.tallies[0].total, 2);
    EXPECT_EQ(first.tallies[0].right, 1);
    EXPECT_EQ(first.tallies[1].total, 3);
    EXPECT_EQ(first.tallies[3].right, 0);
    EXPECT_EQ(run_total(first).total, 7);
    EXPECT_EQ(run_total(first).right, 2);
    ASSERT_EQ(first.miss_count, 5u);
    const Miss& division = result.set.misses[first.first_miss + 2];
    EXPECT_EQ(division.problem, "8 \xF7 1 = 8");
    EXPECT_EQ(division.kind, 3);
    const Miss& negative = result.set.misses[first.first_miss + 4];
    EXPECT_EQ(negative.problem, "-14 x -9 = 126");
    EXPECT_EQ(negative.kind, 2);
    EXPECT_EQ(result.set.runs[2].miss_count, 0u);
}

TEST(ReportBlocks, DamagedBlocksArePassedOverAndTheRestCounts)
{
    const std::string cut_totals = FIRST.substr(0, FIRST.find("Multiplication"));
    const std::string cut_miss = FIRST.substr(0, FIRST.find("9 = 126") + 2);
    struct Case {
        const char* what;
        std::string bytes;
        size_t runs;
        std::vector<uint32_t> damaged;
    };
    // clang-format off
    const Case cases[] = {
        { "text before the first block", "an older run\r\nand more\r\n" + SECOND, 1, { 1 } },
        { "a block cut inside its totals, then the next block", cut_totals + SECOND + THIRD, 2, { 4 } },
        // The next run's block goes on from the cut, so its date line is lost too.
        { "a block cut inside a missed line, then two more", cut_miss + SECOND + THIRD, 1, { 13 } },
        { "a count that is no number", FIRST + block("23.12.2026      07:05:09", { { { 4, 4 } } })
                  .replace(35, 1, "x") + THIRD, 2, { 16 } },
        { "more right than answered", SECOND + block("24.12.2026      07:05:09", { { { 1, 2 } } }) + THIRD, 2, { 12 } },
        { "a date that cannot be", "32.12.2026      10:00:00\r\n" + SECOND.substr(26), 0, { 1 } },
        { "a missed line of another shape", SECOND.substr(0, SECOND.find("Answered")) + "Answered nine\r\n\r\n"
                  + THIRD, 1, { 9 } },
        { "a kind out of its place", std::string(SECOND).replace(SECOND.find("Subtraction"), 11, "Addition") + THIRD,
            1, { 3 } },
    };
    // clang-format on
    for (const Case& test : cases) {
        Read result = read(test.bytes);
        EXPECT_EQ(result.set.runs.size(), test.runs) << test.what;
        EXPECT_EQ(damage_lines(result), test.damaged) << test.what;
        for (const reportreader::Run& run : result.set.runs)
            EXPECT_LE(run.first_miss + run.miss_count, result.set.misses.size()) << test.what;
    }
}

TEST(ReportBlocks, BlocksThatStopAfterTheirTotalsStillCount)
{
    std::string no_last_line = SECOND.substr(0, SECOND.size() - 2);
    std::string totals_only = THIRD.substr(0, THIRD.size() - 2);
    std::string lf_only;
    for (char c : FIRST + SECOND)
        if (c != '\r')
            lf_only += c;
    struct Case {
        const char* what;
        std::string bytes;
        size_t runs;
        size_t misses;
    };
    const Case cases[] = {
        { "the end of the file instead of the last empty line", FIRST + no_last_line, 2, 6 },
        { "the next date line instead of the last empty line", totals_only + FIRST, 2, 5 },
        { "line feeds without carriage returns", lf_only, 2, 6 },
        { "empty lines between blocks", "\r\n" + FIRST + "\r\n\r\n" + SECOND, 2, 6 },
        { "an empty file", "", 0, 0 },
    };
    for (const Case& test : cases) {
        Read result = read(test.bytes);
        EXPECT_TRUE(result.damages.empty()) << test.what << ": " << result.damages.front().reason;
        EXPECT_EQ(result.set.runs.size(), test.runs) << test.what;
        EXPECT_EQ(result.set.misses.size(), test.misses) << test.what;
    }
}

TEST(ReportBlocks, ManyFilesMakeOneSetInTheOrderOfTheirDates)
{
    ReportSet set;
    read_blocks(SECOND + THIRD, "ben.rpt", set);
    read_blocks(FIRST, "anna.rpt", set);
    order_by_date(set);
    ASSERT_EQ(set.runs.size(), 3u);
    EXPECT_EQ(set.files, (std::vector<std::string> { "ben.rpt", "anna.rpt" }));
    EXPECT_EQ(set.files[set.runs[0].file], "anna.rpt");
    EXPECT_EQ(set.files[set.runs[1].file], "ben.rpt");
    EXPECT_EQ(set.runs[1].when.day, 23);
    EXPECT_EQ(set.files[set.runs[2].file], "ben.rpt");
    EXPECT_EQ(set.misses[set.runs[0].first_miss].problem, "1 - 0 = 1") << "the misses stay with their run";
}

TEST(ReportSummary, FirstAndLatestAccuracyAndTheMostMissed)
{
    ReportSet set;
    read_blocks(FIRST + SECOND + THIRD, "anna.rpt", set);
    Summary summary = summarize(set, 2);
    const KindSummary& addition = summary.kinds[0];
    EXPECT_EQ(addition.first_run, 0u);
    EXPECT_EQ(addition.latest_run, 2u);
    EXPECT_EQ(addition.runs_asked, 3u);
    EXPECT_EQ(percent(addition.all), 86) << "6 of 7";
    const KindSummary& subtraction = summary.kinds[1];
    EXPECT_EQ(subtraction.latest_run, 0u);
    ASSERT_EQ(subtraction.most_missed.size(), 2u) << "kept to the two asked for";
    EXPECT_EQ(subtraction.most_missed[0].problem, "0 - 0 = 0") << "equal counts go by their text";
    EXPECT_EQ(subtraction.most_missed[1].problem, "1 - 0 = 1");
    const KindSummary& division = summary.kinds[3];
    ASSERT_EQ(division.most_missed.size(), 1u);
    EXPECT_EQ(division.most_missed[0].problem, "8 \xF7 1 = 8");
    EXPECT_EQ(division.most_missed[0].count, 2u);
    EXPECT_EQ(division.latest_run, 1u);
}

TEST(ReportSummary, PercentRoundsHalvesUpAndHasNoneForNothingAnswered)
{
    // clang-format off
    const std::pair<Tally, std::optional<int>> cases[] = {
        { { 0, 0 }, std::nullopt }, { { 1, 1 }, 100 }, { { 2, 1 }, 50 }, { { 3, 1 }, 33 }, { { 3, 2 }, 67 },
        { { 8, 1 }, 13 }, // 12.5
        { { 200, 1 }, 1 }, // 0.5
        { { 201, 1 }, 0 },
        { { 3000000000, 2999999999 }, 100 },
    };
    // clang-format on
    for (const auto& [tally, expected] : cases)
        EXPECT_EQ(percent(tally), expected) << tally.right << " of " << tally.total;
}
