#include "reportreader/Formats.h"

#include <cstdio>

namespace reportreader {

namespace {

// A field that holds a comma, a quote or a line break goes in quotes, its
// quotes doubled.
void field(std::string& out, std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

} // namespace

std::string csv_report(const ReportSet& set)
{
    std::string out = "run,file,date,time,kind,right,total,percent\n";
    out.reserve(set.runs.size() * KIND_COUNT * 64 + out.size());
    for (size_t index = 0; index < set.runs.size(); ++index) {
        const Run& run = set.runs[index];
        // Dates the way spreadsheets read them without asking.
        char when[32];
        std::snprintf(when, sizeof when, "%04d-%02d-%02d,%02d:%02d:%02d", run.when.year, run.when.month, run.when.day,
            run.when.hours, run.when.minutes, run.when.seconds);
        std::string front = std::to_string(index + 1) + ",";
        field(front, set.files[run.file]);
        front += ",";
        front += when;
        for (size_t kind = 0; kind < KIND_COUNT; ++kind) {
            const Tally& tally = run.tallies[kind];
            out += front;
            out += ',';
            out += KIND_NAMES[kind];
            out += ',' + std::to_string(tally.right) + ',' + std::to_string(tally.total) + ',';
            if (std::optional<int> value = percent(tally))
                out += std::to_string(*value);
            out += '\n';
        }
    }
    return out;
}

} // namespace reportreader
