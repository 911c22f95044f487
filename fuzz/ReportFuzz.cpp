// numbrio-report's block reader with any bytes for a report file. Whatever
// it keeps must hold together (misses inside the list, right never above
// total), each damaged stretch is told once and in order, every output is
// made without a fault, and each run written out again as the program
// writes its block reads back as the same run.

#include "report/ReportFile.h"
#include "reportreader/Formats.h"
#include "reportreader/ReportBlocks.h"
#include "reportreader/ReportSummary.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace reportreader;

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

std::string block_of(const ReportSet& set, const Run& run)
{
    std::string bytes = report::date_line(run.when.day, run.when.month, run.when.year, run.when.hours,
                            run.when.minutes, run.when.seconds)
        + "\r\n";
    for (size_t kind = 0; kind < KIND_COUNT; ++kind)
        bytes += std::string(KIND_NAMES[kind]) + ": " + std::to_string(run.tallies[kind].total) + " total, "
            + std::to_string(run.tallies[kind].right) + " correct.\r\n";
    if (run.miss_count > 0) {
        bytes += "\r\nThe following problems were missed:\r\n\r\n";
        for (uint32_t miss = run.first_miss; miss < run.first_miss + run.miss_count; ++miss)
            bytes += "Answered 0 to " + set.misses[miss].problem + "\r\n";
    }
    return bytes + "\r\n";
}

void same_run(const ReportSet& a, const Run& first, const ReportSet& b, const Run& second)
{
    check(first.when.key() == second.when.key(), "the date reads back");
    for (size_t kind = 0; kind < KIND_COUNT; ++kind) {
        check(first.tallies[kind].total == second.tallies[kind].total, "a total reads back");
        check(first.tallies[kind].right == second.tallies[kind].right, "a right count reads back");
    }
    check(first.miss_count == second.miss_count, "the misses read back");
    for (uint32_t i = 0; i < first.miss_count; ++i) {
        const Miss& x = a.misses[first.first_miss + i];
        const Miss& y = b.misses[second.first_miss + i];
        check(x.problem == y.problem && x.kind == y.kind, "a missed problem reads back");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ReportSet set;
    std::vector<Damage> damages = read_blocks(bytes, "fuzz.rpt", set);
    uint32_t previous = 0;
    for (const Damage& damage : damages) {
        check(damage.line > previous, "damage told once per stretch, in order");
        previous = damage.line;
    }
    for (const Run& run : set.runs) {
        check(run.first_miss + run.miss_count <= set.misses.size(), "a run's misses lie inside the list");
        for (const Tally& tally : run.tallies)
            check(tally.right >= 0 && tally.right <= tally.total, "right never above total");
        ReportSet again;
        check(read_blocks(block_of(set, run), "again.rpt", again).empty(), "a written block reads whole");
        check(again.runs.size() == 1, "a written block reads as one run");
        same_run(set, run, again, again.runs.front());
    }
    order_by_date(set);
    Summary summary = summarize(set, 10);
    check(!text_report(set, summary).empty(), "the text is made");
    check(!csv_report(set).empty(), "the rows are made");
    check(html_report(set, summary).rfind("<!DOCTYPE html>", 0) == 0, "the page is made");
    return 0;
}
