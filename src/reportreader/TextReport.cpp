#include "reportreader/Formats.h"

#include <cstdio>

namespace reportreader {

namespace {

constexpr int FRACTION_WIDTH = 11;
constexpr int PERCENT_WIDTH = 5;

// Each character once, however many bytes of UTF-8 it takes (the division sign two).
size_t columns_of(std::string_view utf8)
{
    size_t columns = 0;
    for (char byte : utf8)
        columns += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
    return columns;
}

void pad_left(std::string& out, const std::string& text, int width)
{
    if (static_cast<int>(text.size()) < width)
        out.append(static_cast<size_t>(width) - text.size(), ' ');
    out += text;
}

void pad_right(std::string& out, std::string_view text, int width)
{
    out += text;
    if (static_cast<int>(text.size()) < width)
        out.append(static_cast<size_t>(width) - text.size(), ' ');
}

void tally_columns(std::string& out, const Tally& tally)
{
    pad_left(out, fraction_text(tally), FRACTION_WIDTH);
    pad_left(out, percent_text(tally), PERCENT_WIDTH);
}

void runs_table(std::string& out, const ReportSet& set)
{
    out += "Date                ";
    for (std::string_view kind : KIND_NAMES)
        pad_left(out, std::string(kind), FRACTION_WIDTH + PERCENT_WIDTH);
    pad_left(out, "Total", FRACTION_WIDTH + PERCENT_WIDTH);
    out += "  File\n";
    for (const Run& run : set.runs) {
        pad_right(out, date_text(run.when), 20);
        for (const Tally& tally : run.tallies)
            tally_columns(out, tally);
        tally_columns(out, run_total(run));
        out += "  ";
        out += set.files[run.file];
        out += '\n';
    }
}

void run_line(std::string& out, const char* label, const ReportSet& set, size_t index, size_t kind)
{
    const Run& run = set.runs[index];
    const Tally& tally = run.tallies[kind];
    out += "  ";
    pad_right(out, label, 8);
    out += percent_text(tally) + " (" + fraction_text(tally) + ") on " + date_text(run.when) + "\n";
}

void kind_section(std::string& out, const ReportSet& set, const KindSummary& kind_summary, size_t kind)
{
    out += "\n";
    out += KIND_NAMES[kind];
    out += "\n";
    if (!kind_summary.first_run) {
        out += "  not asked in these runs\n";
        return;
    }
    out += "  all     " + percent_text(kind_summary.all) + " (" + fraction_text(kind_summary.all) + ") in "
        + std::to_string(kind_summary.runs_asked) + (kind_summary.runs_asked == 1 ? " run\n" : " runs\n");
    run_line(out, "first", set, *kind_summary.first_run, kind);
    run_line(out, "latest", set, *kind_summary.latest_run, kind);
    if (kind_summary.most_missed.empty()) {
        out += "  none missed\n";
        return;
    }
    out += "  missed most often:\n";
    for (const MissedProblem& missed : kind_summary.most_missed) {
        out += "    ";
        std::string problem = utf8_of(missed.problem);
        out += problem;
        size_t shown = columns_of(problem);
        if (shown < 24)
            out.append(24 - shown, ' ');
        out += std::to_string(missed.count) + (missed.count == 1 ? " time\n" : " times\n");
    }
}

} // namespace

std::string text_report(const ReportSet& set, const Summary& summary)
{
    std::string out;
    out.reserve(set.runs.size() * 120 + 4096);
    runs_table(out, set);
    for (size_t kind = 0; kind < KIND_COUNT; ++kind)
        kind_section(out, set, summary.kinds[kind], kind);
    return out;
}

} // namespace reportreader
