// numbrio-report's block reader with any bytes for a report file. Whatever
// it keeps must hold together (right never above total), each damaged
// stretch is told once and in order, every output is made without a fault,
// each run written out again as the program writes its block reads back as
// the same run, and the bytes read from a file in pieces of any size read
// as they do in memory.

#include "report/ReportFile.h"
#include "reportreader/Formats.h"
#include "reportreader/ReportBlocks.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace reportreader;

// Aborts rather than returning a failure, because a fuzzer keeps the input that made the process
// die; the message on stderr tells which of the many checks it was.
void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// Damage is appended to the caller's list and nothing is cleared, so a caller that wants only this
// reading's damage must pass an empty list.
std::vector<Run> runs_of(std::string_view bytes, std::vector<Damage>& damages)
{
    std::vector<Run> runs;
    ReportLines lines(bytes);
    read_blocks(
        lines, [&](const Run& run) { runs.push_back(run); }, [&](const Damage& damage) { damages.push_back(damage); });
    return runs;
}

// Writes a line for every kind, even one with a total of 0, but the heading for missed problems
// only when there are some. Every line ends in CR LF and a blank line closes the block.
std::string block_of(const Run& run)
{
    std::string bytes = report::date_line(run.when.day, run.when.month, run.when.year, run.when.hours,
                            run.when.minutes, run.when.seconds)
        + "\r\n";
    for (size_t kind = 0; kind < KIND_COUNT; ++kind)
        bytes += std::string(KIND_NAMES[kind]) + ": " + std::to_string(run.tallies[kind].total) + " total, "
            + std::to_string(run.tallies[kind].right) + " correct.\r\n";
    if (!run.misses.empty()) {
        bytes += "\r\nThe following problems were missed:\r\n\r\n";
        for (const Miss& miss : run.misses)
            bytes += "Answered " + std::to_string(miss.given) + " to " + problem_text(miss) + "\r\n";
    }
    return bytes + "\r\n";
}

// The same bytes from a file, read a few bytes at a time.
void same_from_a_file(std::string_view bytes, const std::vector<Run>& runs, const std::vector<Damage>& damages)
{
    // One memory file serves every input of the process, so each call has to empty and rewind what
    // the call before left in it.
    static int file = memfd_create("fuzz.rpt", 0);
    check(file >= 0, "a file to read from");
    // Cutting to length 0 first matters when this input is shorter than the last, whose tail would
    // otherwise follow it.
    check(ftruncate(file, 0) == 0 && pwrite(file, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()),
        "the file written");
    // The previous reading moved the file's offset and pwrite does not touch it, so without this
    // the reader would start somewhere past the beginning.
    lseek(file, 0, SEEK_SET);
    std::vector<Run> read;
    std::vector<Damage> told;
    // The piece size comes from the input itself, so a failing input fails again in the same way.
    // It runs from 1 to 37: a first byte of 65 gives 65 % 37 = 28, hence pieces of 29 bytes, and
    // an empty input gives 1.
    ReportLines lines(file, 1 + (bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]) % 37));
    read_blocks(
        lines, [&](const Run& run) { read.push_back(run); }, [&](const Damage& damage) { told.push_back(damage); });
    // The counts must agree before the loops below, which index both lists by the length of one.
    check(read.size() == runs.size() && told.size() == damages.size(), "a file reads as its bytes do");
    for (size_t i = 0; i < told.size(); ++i)
        check(told[i].line == damages[i].line, "a file's damage is told at the same line");
    for (size_t i = 0; i < read.size(); ++i)
        check(read[i].line == runs[i].line && read[i].misses.size() == runs[i].misses.size(),
            "a file's runs are its bytes' runs");
}

// The line a run was found at is left out of the comparison, since a block written out alone does
// not stand where it stood in the input.
void same_run(const Run& first, const Run& second)
{
    check(first.when.key() == second.when.key(), "the date reads back");
    for (size_t kind = 0; kind < KIND_COUNT; ++kind) {
        check(first.tallies[kind].total == second.tallies[kind].total, "a total reads back");
        check(first.tallies[kind].right == second.tallies[kind].right, "a right count reads back");
    }
    // Must come before the loop, which indexes the second list by the length of the first.
    check(first.misses.size() == second.misses.size(), "the misses read back");
    for (size_t i = 0; i < first.misses.size(); ++i) {
        const Miss& x = first.misses[i];
        const Miss& y = second.misses[i];
        check(x.given == y.given && x.first == y.first && x.second == y.second && x.answer == y.answer
                && x.kind == y.kind,
            "a missed problem reads back");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<Damage> damages;
    std::vector<Run> runs = runs_of(bytes, damages);
    same_from_a_file(bytes, runs, damages);
    uint32_t previous = 0;
    for (const Damage& damage : damages) {
        check(damage.line > previous, "damage told once per stretch, in order");
        previous = damage.line;
    }
    ClassReport report;
    report.files = { "fuzz.rpt", "=again.rpt" };
    report.pupils.emplace_back("fuzz", true);
    // The name begins with the terminal sequence that clears the screen, so the search for an
    // escape in the text report below has something to find on every input with a run.
    report.pupils.emplace_back("\x1B[2Jagain", true);
    for (const Run& run : runs) {
        for (const Tally& tally : run.tallies)
            check(tally.right >= 0 && tally.right <= tally.total, "right never above total");
        // A fresh list for each run, as damage from an earlier one would otherwise be counted
        // against this block.
        std::vector<Damage> none;
        std::vector<Run> again = runs_of(block_of(run), none);
        check(none.empty(), "a written block reads whole");
        // Also guards the calls of front() below, which need at least one element.
        check(again.size() == 1, "a written block reads as one run");
        same_run(run, again.front());
        report.pupils[0].add(run, 0);
        report.pupils[1].add(again.front(), 1);
    }
    // The report takes its date from the first run, so an input that gave none ends here, before
    // any output is made.
    if (runs.empty())
        return 0;
    report.made = runs.front().when;
    check(!text_report(report, true).empty(), "the text is made");
    check(text_report(report, true).find('\x1B') == std::string::npos, "no escape reaches a terminal");
    check(!csv_report(report).empty(), "the rows are made");
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the page begins with its doctype.
    check(html_report(report).rfind("<!DOCTYPE html>", 0) == 0, "the page is made");
    return 0;
}
