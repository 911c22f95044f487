/*
 * Checks how the bytes of reports become runs, and how runs become one pupil's progress.
 * ReportLines hands the lines to read_blocks(), from memory or from a descriptor, and
 * read_blocks() calls back with a Run for a block it accepts and a Damage for a stretch it passes
 * over. Runs are then added to a Pupil, which is asked for totals, missed facts and chart points.
 * read() and pupil_of() do this collecting for strings. Lines are numbered from 1 over the whole
 * input, so the expected numbers follow from the lengths of the blocks before them.
 */
#include "reportreader/ReportBlocks.h"
#include "reportreader/Formats.h"
#include "reportreader/Pupil.h"
#include "reportreader/ReportBlockBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

using namespace reportreader;

namespace {

const std::string FIRST = block("22.12.2026      10:00:00", { { { 2, 1 }, { 3, 0 }, { 1, 1 }, { 1, 0 } } },
    { "Answered 4 to 1 - 0 = 1", "Answered 22 to 6 + 15 = 21", "Answered 9 to 8 \xF7 1 = 8",
        "Answered 6 to 0 - 0 = 0", "Answered -8 to -14 x -9 = 126" });
const std::string SECOND = block("23.12.2026      07:05:09", { { { 4, 4 }, { 0, 0 }, { 0, 0 }, { 1, 0 } } },
    { "Answered 9 to 8 \xF7 1 = 8" });
const std::string THIRD = block("01.01.2027      00:00:00", { { { 1, 1 }, { 0, 0 }, { 0, 0 }, { 0, 0 } } });

struct Read {
    std::vector<reportreader::Run> runs;
    std::vector<Damage> damages;
    size_t misses() const
    {
        size_t count = 0;
        for (const reportreader::Run& run : runs)
            count += run.misses.size();
        return count;
    }
};
Read read(const std::string& bytes)
{
    Read result;
    ReportLines lines(bytes);
    read_blocks(
        lines, [&](const reportreader::Run& run) { result.runs.push_back(run); },
        [&](const Damage& damage) { result.damages.push_back(damage); });
    return result;
}

// A run's file number is its place in this list, whatever the dates say. Damages are dropped here,
// so a block that was passed over shows in the number of runs alone.
Pupil pupil_of(const std::vector<std::string>& files, bool keep_rows = false)
{
    Pupil pupil("anna", keep_rows);
    for (uint32_t file = 0; file < files.size(); ++file)
        for (const reportreader::Run& run : read(files[file]).runs)
            pupil.add(run, file);
    return pupil;
}

std::vector<uint32_t> damage_lines(const Read& result)
{
    std::vector<uint32_t> lines;
    for (const Damage& damage : result.damages)
        lines.push_back(damage.line);
    return lines;
}

std::vector<std::string> dates_of(const std::vector<reportreader::Run>& runs)
{
    std::vector<std::string> dates;
    for (const reportreader::Run& run : runs)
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
    ASSERT_EQ(result.runs.size(), 3u);
    EXPECT_EQ(dates_of(result.runs), (std::vector<std::string> { "22.12.2026 10:0:0", "23.12.2026 7:5:9", "1.1.2027 0:0:0" }));
    const reportreader::Run& first = result.runs[0];
    EXPECT_EQ(first.line, 1u);
    EXPECT_EQ(result.runs[1].line, 15u);
    EXPECT_EQ(result.runs[2].line, 25u);
    EXPECT_EQ(first.tallies[0].total, 2);
    EXPECT_EQ(first.tallies[0].right, 1);
    EXPECT_EQ(first.tallies[1].total, 3);
    EXPECT_EQ(first.tallies[3].right, 0);
    EXPECT_EQ(run_total(first).total, 7);
    EXPECT_EQ(run_total(first).right, 2);
    ASSERT_EQ(first.misses.size(), 5u);
    const Miss& division = first.misses[2];
    EXPECT_EQ(problem_text(division), "8 \xF7 1 = 8");
    EXPECT_EQ(division.given, 9);
    // Kinds count from 0 in the order of the totals, so division is 3 and multiplication 2. The
    // minus signs of the last problem belong to its numbers and must not make it a subtraction.
    EXPECT_EQ(division.kind, 3);
    const Miss& negative = first.misses[4];
    EXPECT_EQ(problem_text(negative), "-14 x -9 = 126");
    EXPECT_EQ(negative.given, -8);
    EXPECT_EQ(negative.kind, 2);
    EXPECT_EQ(result.runs[2].misses.size(), 0u);
}

TEST(ReportBlocks, DamagedBlocksArePassedOverAndTheRestCounts)
{
    const std::string cut_totals = FIRST.substr(0, FIRST.find("Multiplication"));
    const std::string cut_miss = FIRST.substr(0, FIRST.find("9 = 126") + 2);
    std::string not_a_number = block("23.12.2026      07:05:09", { { { 4, 4 } } });
    // The date line takes 24 characters and its line end two, so byte 35 lies in the addition
    // line, the second of the block.
    not_a_number[35] = 'x';
    struct Case {
        const char* what;
        std::string bytes;
        size_t runs;
        std::vector<uint32_t> damaged;
    };
    const Case cases[] = {
        { "text before the first block", "an older run\r\nand more\r\n" + SECOND, 1, { 1 } },
        { "a block cut inside its totals, then the next block", cut_totals + SECOND + THIRD, 2, { 4 } },
        // The next run's block goes on from the cut: its date line, glued
        // to the cut one, opens its run all the same.
        { "a block cut inside a missed line, then two more", cut_miss + SECOND + THIRD, 2, { 13 } },
        { "a count that is no number", FIRST + not_a_number + THIRD, 2, { 16 } },
        { "more right than answered", SECOND + block("24.12.2026      07:05:09", { { { 1, 2 } } }) + THIRD, 2, { 12 } },
        { "a date that cannot be", "32.12.2026      10:00:00\r\n" + SECOND.substr(26), 0, { 1 } },
        { "a missed line of another shape", SECOND.substr(0, SECOND.find("Answered")) + "Answered nine\r\n\r\n" + THIRD, 1, { 9 } },
        { "a kind out of its place", std::string(SECOND).replace(SECOND.find("Subtraction"), 11, "Addition") + THIRD,
            1, { 3 } },
    };
    for (const Case& test : cases) {
        Read result = read(test.bytes);
        EXPECT_EQ(result.runs.size(), test.runs) << test.what;
        EXPECT_EQ(damage_lines(result), test.damaged) << test.what;
    }
}

// A last line without its line end, or NUL bytes that a power cut left,
// had the next run's date line glued to them, and both were lost without a
// word. The date line at the end of a line opens its run; what stood before
// it is damage, told, unless it is a line that fits where it stands.
TEST(ReportBlocks, ADateLineGluedToDamageOrAfterNulBytesOpensItsRun)
{
    const std::string nul_bytes(700, '\0');
    // Takes off the end of the missed line and the empty line after it. With THIRD behind it the
    // line ends in "= 801.01.2027      00:00:00", so the date has to be split off by its width of
    // 24 characters, which leaves the answer 8 and no damage.
    const std::string second_unended = SECOND.substr(0, SECOND.size() - 4);
    struct Case {
        const char* what;
        std::string bytes;
        size_t runs;
        std::vector<uint32_t> damaged;
        const char* reason;
        const char* last_run;
    };
    const char* const NUL_REASON = "only NUL bytes, as a power cut leaves them";
    const Case cases[] = {
        { "a line edited by hand", "an older run" + SECOND, 1, { 1 }, "not the date line of a block",
            "23.12.2026 7:5:9" },
        { "a block whose last line lost its line end", second_unended + THIRD, 2, {}, "", "1.1.2027 0:0:0" },
        { "NUL bytes left by a power cut", FIRST + nul_bytes + SECOND, 2, { 15 }, NUL_REASON, "23.12.2026 7:5:9" },
        { "NUL bytes, then a line end the append put there", FIRST + nul_bytes + "\r\n" + SECOND, 2, { 15 },
            NUL_REASON, "23.12.2026 7:5:9" },
        { "a date line glued inside the totals", FIRST.substr(0, FIRST.find("Subtraction") + 5) + THIRD, 1, { 3 },
            "not the totals line the block needs here", "1.1.2027 0:0:0" },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Read result = read(test.bytes);
        EXPECT_EQ(result.runs.size(), test.runs);
        EXPECT_EQ(damage_lines(result), test.damaged);
        if (!result.damages.empty()) {
            EXPECT_EQ(result.damages.front().reason, test.reason);
        }
        ASSERT_FALSE(result.runs.empty());
        EXPECT_EQ(dates_of(result.runs).back(), test.last_run);
    }
}

// A hole in a sparse file (a copy that was cut off and grown again, a disk
// that lost its last blocks) and a run written after it: the hole is passed
// over unread, as ever, and the run after it is read too.
TEST(ReportBlocks, TheBlockAfterAHoleInASparseFileIsRead)
{
    for (bool glued : { true, false }) {
        SCOPED_TRACE(glued ? "written straight after the hole" : "after a line end");
        char name[] = "/tmp/numbrio-hole-XXXXXX";
        int descriptor = mkstemp(name);
        ASSERT_EQ(write(descriptor, FIRST.data(), FIRST.size()), static_cast<ssize_t>(FIRST.size()));
        // Grows the file without writing: the added 8 MiB and 100 bytes read as NUL bytes, all on
        // the line after the 14 of FIRST. The offset stays where FIRST ended, hence the seek to
        // the end; without it the next write would land at the start of the hole.
        ASSERT_EQ(ftruncate(descriptor, static_cast<off_t>(FIRST.size()) + (8 << 20) + 100), 0);
        lseek(descriptor, 0, SEEK_END);
        std::string after = (glued ? "" : "\r\n") + SECOND;
        ASSERT_EQ(write(descriptor, after.data(), after.size()), static_cast<ssize_t>(after.size()));
        lseek(descriptor, 0, SEEK_SET);
        Read result;
        ReportLines lines(descriptor);
        read_blocks(
            lines, [&](const reportreader::Run& run) { result.runs.push_back(run); },
            [&](const Damage& damage) { result.damages.push_back(damage); });
        // Closed and unlinked ahead of the checks below, so that a failing one leaves no file in
        // /tmp.
        close(descriptor);
        unlink(name);
        EXPECT_EQ(lines.error(), 0);
        EXPECT_EQ(dates_of(result.runs), (std::vector<std::string> { "22.12.2026 10:0:0", "23.12.2026 7:5:9" }));
        ASSERT_EQ(result.damages.size(), 1u);
        EXPECT_EQ(result.damages.front().line, 15u);
    }
}

TEST(ReportBlocks, BlocksThatStopAfterTheirTotalsStillCount)
{
    // Drops the closing empty line but keeps the end of the line before it. A block counts once
    // its totals are read, so neither the end of the file nor the next date line in that place is
    // damage.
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
        // The message is put together when the check fails, and then front() has a damage to show;
        // on an empty vector it would be undefined.
        EXPECT_TRUE(result.damages.empty()) << test.what << ": " << result.damages.front().reason;
        EXPECT_EQ(result.runs.size(), test.runs) << test.what;
        EXPECT_EQ(result.misses(), test.misses) << test.what;
    }
}

TEST(Pupil, ReportsOfOnePupilAreTakenInTheOrderOfTheirDates)
{
    // School's report holds the later runs but is read first.
    Pupil pupil = pupil_of({ SECOND + THIRD, FIRST }, true);
    EXPECT_EQ(pupil.runs(), 3u);
    EXPECT_EQ(pupil.files(), (std::vector<uint32_t> { 0, 1 }));
    EXPECT_EQ(day_text(*pupil.first_run()), "22.12.2026");
    EXPECT_EQ(day_text(*pupil.last_run()), "01.01.2027");
    const KindProgress& addition = pupil.kind(0);
    // FIRST is in the second file but is the earliest run, so addition begins with its 1 of 2 and
    // ends with THIRD's 1 of 1. With SECOND's 4 of 4 that makes 6 of 7, 85.7 percent, rounded to
    // 86.
    EXPECT_EQ(day_text(addition.first->when), "22.12.2026");
    EXPECT_EQ(fraction_text(addition.first->tally), "1/2");
    EXPECT_EQ(day_text(addition.latest->when), "01.01.2027");
    EXPECT_EQ(addition.runs_asked, 3u);
    EXPECT_EQ(percent(addition.all), 86) << "6 of 7";
    const KindProgress& subtraction = pupil.kind(1);
    EXPECT_EQ(day_text(subtraction.latest->when), "22.12.2026") << "the latest run that asked it";
    EXPECT_FALSE(Pupil("ben").kind(0).first);
    std::vector<RunRow> rows = pupil.rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].file, 1u);
    EXPECT_EQ(rows[1].file, 0u);
    EXPECT_EQ(rows[2].right_of_total[0], (std::pair<int32_t, int32_t> { 1, 1 }));
}

TEST(Pupil, MissedFactsRankByCountThenByRecencyWithTheAnswersGiven)
{
    // 3 + 9 is missed once on the 1st and twice, turned around, on the 2nd; 7 x 8 reaches 3
    // together with 8 x 7. A missed line counts whatever answer it names, as the 12 given to 9 + 3
    // = 12 shows.
    Pupil pupil = pupil_of({ block("01.11.2026      10:00:00", { { { 9, 0 }, { 9, 0 }, { 9, 0 }, { 9, 0 } } },
                                 { "Answered 11 to 3 + 9 = 12", "Answered 54 to 7 x 8 = 56", "Answered 1 to 5 - 2 = 3",
                                     "Answered 2 to 10 - 1 = 9" })
        + block("02.11.2026      10:00:00", { { { 9, 0 }, { 9, 0 }, { 9, 0 }, { 9, 0 } } },
            { "Answered 13 to 9 + 3 = 12", "Answered 48 to 8 x 7 = 56", "Answered 54 to 7 x 8 = 56",
                "Answered 4 to 2 + 2 = 4", "Answered 5 to 3 - 2 = 1", "Answered 12 to 9 + 3 = 12" }) });
    std::vector<MissedFact> facts = pupil.most_missed(10);
    std::vector<std::string> shown;
    for (const MissedFact& fact : facts) {
        std::string answers;
        for (auto [given, times] : fact.answers)
            answers += ' ' + std::to_string(given) + '*' + std::to_string(times);
        shown.push_back(fact_text(fact) + " " + std::to_string(fact.count) + answers);
    }
    // The count decides first, then the day of the latest miss. Where both are equal the later
    // line does not win: 3 - 2 was missed after 2 + 2 and still stands below it. Answers go by how
    // often they were given, 54 twice before 48 once. 2 + 2 is the same turned around and gets no
    // second form in brackets.
    EXPECT_EQ(shown, (std::vector<std::string> {
                         "3 + 9 = 12 (9 + 3) 3 11*1 12*1 13*1", // answers given as often go by their value
                         "7 x 8 = 56 (8 x 7) 3 54*2 48*1",
                         "2 + 2 = 4 1 4*1", // missed on the 2nd: more recent than the misses of the 1st
                         "3 - 2 = 1 1 5*1",
                         "5 - 2 = 3 1 1*1", // not one fact with 3 - 2: only + and x turn around
                         "10 - 1 = 9 1 2*1",
                     }));
    EXPECT_EQ(pupil.most_missed(2).size(), 2u) << "kept to the number asked for";
}

TEST(Pupil, ChartPointsAreDaysUntilThereAreTooManyThenRunsOfDays)
{
    std::string twice_a_day;
    for (int day = 1; day <= 12; ++day) {
        char date[32];
        std::snprintf(date, sizeof date, "%02d.01.2027      08:00:00", day);
        twice_a_day += block(date, { { { 2, 1 } } });
        std::snprintf(date, sizeof date, "%02d.01.2027      18:00:00", day);
        twice_a_day += block(date, { { { 2, 2 } } });
    }
    Pupil few = pupil_of({ twice_a_day });
    std::vector<ChartPoint> points = few.chart_points();
    ASSERT_EQ(points.size(), 12u);
    EXPECT_EQ(few.days_per_point(), 1);
    EXPECT_EQ(day_text(points[0].first_day), "01.01.2027");
    EXPECT_EQ(fraction_text(points[0].tallies[0]), "3/4");
    EXPECT_EQ(day_text(points[11].last_day), "12.01.2027");

    // Thirty days in no order: points of two days each, every run counted once.
    static_assert(Pupil::MOST_CHART_POINTS >= 15 && Pupil::MOST_CHART_POINTS < 30);
    std::string shuffled;
    for (int step = 0; step < 30; ++step) {
        char date[32];
        // 7 and 30 share no factor, so the steps give 1, 8, 15, 22, 29, 6 and so on, and reach
        // each day from 1 to 30 once.
        int day = 1 + step * 7 % 30;
        std::snprintf(date, sizeof date, "%02d.03.2027      08:00:00", day);
        shuffled += block(date, { { { 1, 1 } } });
    }
    Pupil many = pupil_of({ shuffled });
    points = many.chart_points();
    // Thirty points of one day would be over the limit, which the assertion above holds between 15
    // and 29; two days to a point make 15 and fit.
    EXPECT_EQ(many.days_per_point(), 2);
    EXPECT_LE(points.size(), Pupil::MOST_CHART_POINTS);
    int64_t counted = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        counted += points[i].tallies[0].total;
        EXPECT_LE(points[i].last_day - points[i].first_day, 1);
        if (i) {
            EXPECT_GT(points[i].first_day, points[i - 1].last_day);
        }
    }
    EXPECT_EQ(counted, 30);
}

TEST(Pupil, PercentRoundsHalvesUpAndHasNoneForNothingAnswered)
{
    // A tally is the total, then the right ones. Nothing answered has no share, which also avoids
    // a division by zero. 1 of 201 is 0.4975 percent, just under the half, and gives 0. The last
    // total is beyond a signed 32-bit number, and its 99.99999997 percent rounds to 100.
    const std::pair<Tally, std::optional<int>> cases[] = {
        { { 0, 0 }, std::nullopt },
        { { 1, 1 }, 100 },
        { { 2, 1 }, 50 },
        { { 3, 1 }, 33 },
        { { 3, 2 }, 67 },
        { { 8, 1 }, 13 }, // 12.5
        { { 200, 1 }, 1 }, // 0.5
        { { 201, 1 }, 0 },
        { { 3000000000, 2999999999 }, 100 },
    };
    for (const auto& [tally, expected] : cases)
        EXPECT_EQ(percent(tally), expected) << tally.right << " of " << tally.total;
}

TEST(ReportBlocks, AFileReadPieceByPieceReadsAsTheSameBytesInMemory)
{
    // Blocks across many pieces, a line far longer than any the program
    // writes among them, and a last line without its line end.
    std::string bytes;
    // Copy 700 is the long line and then FIRST; of the others the odd ones are FIRST and the even
    // ones SECOND. That is 1500 runs, THIRD makes 1501, and the long line is the one damage.
    for (int copy = 0; copy < 1500; ++copy)
        bytes += copy == 700 ? std::string(200000, 'a') + "\r\n" + FIRST : copy % 2 ? FIRST
                                                                                    : SECOND;
    // Without the end of its last totals line and the empty line after it, THIRD still has to
    // count, as the 1 of 1 at the end of the test checks.
    bytes += THIRD.substr(0, THIRD.size() - 4);
    char name[] = "/tmp/numbrio-lines-XXXXXX";
    int descriptor = mkstemp(name);
    ASSERT_EQ(write(descriptor, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    lseek(descriptor, 0, SEEK_SET);
    Read in_memory = read(bytes);
    Read from_file;
    ReportLines lines(descriptor);
    read_blocks(
        lines, [&](const reportreader::Run& run) { from_file.runs.push_back(run); },
        [&](const Damage& damage) { from_file.damages.push_back(damage); });
    close(descriptor);
    unlink(name);
    EXPECT_EQ(lines.error(), 0);
    ASSERT_EQ(from_file.runs.size(), 1501u);
    EXPECT_EQ(in_memory.runs.size(), 1501u);
    EXPECT_EQ(damage_lines(from_file), damage_lines(in_memory));
    ASSERT_EQ(from_file.damages.size(), 1u);
    EXPECT_EQ(from_file.misses(), in_memory.misses());
    // Equal counts could hide a shift, so the lines on which the runs begin are compared one by
    // one. The first difference stops the test, as it would shift those after it too.
    for (size_t index = 0; index < from_file.runs.size(); ++index)
        ASSERT_EQ(from_file.runs[index].line, in_memory.runs[index].line) << index;
    EXPECT_EQ(fraction_text(from_file.runs.back().tallies[0]), "1/1");
}
