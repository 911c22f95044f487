#include "reportreader/Formats.h"
#include "reportreader/HtmlChart.h"

namespace reportreader {

namespace {

const char* const STYLE = R"(body { font-family: sans-serif; margin: 24px; color: #202020; background: #ffffff; }
h1 { font-size: 22px; }
h2 { font-size: 18px; margin-top: 28px; }
h3 { font-size: 15px; margin: 16px 0 4px 0; }
table { border-collapse: collapse; }
th, td { padding: 2px 10px; border-bottom: 1px solid #e0e0e0; text-align: right; white-space: nowrap; }
th { background: #f0f0f0; }
td.text, th.text { text-align: left; }
svg text { fill: #303030; }
)";

void open_page(std::string& out, const ReportSet& set)
{
    out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<title>Numbrio: progress</title>\n<style>\n";
    out += STYLE;
    out += "</style>\n</head>\n<body>\n<h1>Numbrio: progress over " + std::to_string(set.runs.size())
        + (set.runs.size() == 1 ? " run" : " runs") + "</h1>\n";
    out += "<p>Read from ";
    for (size_t file = 0; file < set.files.size(); ++file)
        out += (file ? ", " : "") + std::string("<code>") + escaped(set.files[file]) + "</code>";
    out += ".</p>\n";
}

void runs_table(std::string& out, const ReportSet& set)
{
    out += "<h2>Runs</h2>\n<table id=\"runs\">\n<thead><tr><th>Run</th><th class=\"text\">Date</th>";
    for (std::string_view kind : KIND_NAMES)
        out += "<th>" + std::string(kind) + "</th>";
    out += "<th>Total</th><th class=\"text\">File</th></tr></thead>\n<tbody>\n";
    for (size_t index = 0; index < set.runs.size(); ++index) {
        const Run& run = set.runs[index];
        out += "<tr><td>" + std::to_string(index + 1) + "</td><td class=\"text\">" + date_text(run.when) + "</td>";
        for (const Tally& tally : run.tallies)
            out += "<td>" + fraction_text(tally) + " &#183; " + percent_text(tally) + "</td>";
        Tally total = run_total(run);
        out += "<td>" + fraction_text(total) + " &#183; " + percent_text(total) + "</td><td class=\"text\">"
            + escaped(set.files[run.file]) + "</td></tr>\n";
    }
    out += "</tbody>\n</table>\n";
}

std::string run_note(const ReportSet& set, size_t index, size_t kind)
{
    const Run& run = set.runs[index];
    return percent_text(run.tallies[kind]) + " on " + date_text(run.when);
}

void missed_section(std::string& out, const ReportSet& set, const Summary& summary)
{
    out += "<h2>Missed most often</h2>\n";
    for (size_t kind = 0; kind < KIND_COUNT; ++kind) {
        const KindSummary& kind_summary = summary.kinds[kind];
        out += "<h3>" + std::string(KIND_NAMES[kind]) + "</h3>\n";
        if (!kind_summary.first_run) {
            out += "<p>Not asked in these runs.</p>\n";
            continue;
        }
        out += "<p>All runs " + percent_text(kind_summary.all) + " (" + fraction_text(kind_summary.all)
            + "); first " + run_note(set, *kind_summary.first_run, kind) + ", latest "
            + run_note(set, *kind_summary.latest_run, kind) + ".</p>\n";
        if (kind_summary.most_missed.empty()) {
            out += "<p>None missed.</p>\n";
            continue;
        }
        out += "<table class=\"missed\">\n<thead><tr><th class=\"text\">Problem</th><th>Missed</th></tr></thead>\n"
               "<tbody>\n";
        for (const MissedProblem& missed : kind_summary.most_missed)
            out += "<tr><td class=\"text\">" + escaped(utf8_of(missed.problem)) + "</td><td>"
                + std::to_string(missed.count) + "</td></tr>\n";
        out += "</tbody>\n</table>\n";
    }
}

} // namespace

std::string html_report(const ReportSet& set, const Summary& summary)
{
    std::string out;
    out.reserve(set.runs.size() * 260 + 65536);
    open_page(out, set);
    out += "<h2>Accuracy per kind</h2>\n";
    out += accuracy_chart(set);
    if (set.runs.size() > CHART_POINTS)
        out += "<p>Each point of the chart stands for about " + std::to_string(set.runs.size() / CHART_POINTS)
            + " runs in a row, their answers taken together.</p>\n";
    runs_table(out, set);
    missed_section(out, set, summary);
    out += "</body>\n</html>\n";
    return out;
}

} // namespace reportreader
