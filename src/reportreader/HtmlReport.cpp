/*
 * Builds the whole HTML page as one string, either the class's progress or an explanation of why
 * there are no runs to show. Each helper appends its part to the same string, so the order of the
 * calls is the order on the page, and the two public functions close the body that the page head
 * opens. The progress page goes from the class table to one section per pupil, with tables and
 * charts made from that pupil's data. Styles and SVG are written into the page itself, and the
 * wording comes from the translated words.
 */
#include "reportreader/Formats.h"
#include "reportreader/HtmlChart.h"
#include "reportreader/HtmlWords.h"

namespace reportreader {

namespace words = html_words;

namespace {

// The counts beside the points are for paper; a screen shows each on hover.
const char* const STYLE = R"(body { font-family: sans-serif; margin: 24px; color: #202020; background: #ffffff; }
h1 { font-size: 22px; }
h2 { font-size: 19px; margin: 0 0 6px 0; }
h3 { font-size: 15px; margin: 14px 0 4px 0; }
table { border-collapse: collapse; }
th, td { padding: 2px 6px; border-bottom: 1px solid #e0e0e0; text-align: right; white-space: nowrap; }
th { background: #f0f0f0; }
td.text, th.text { text-align: left; }
#class { font-size: 13px; }
/* Where the window is narrower than the table of pupils, as the web's progress view is, the table scrolls on its own. */
@media screen { #class { display: block; max-width: 100%; overflow-x: auto; } }
section.passed { margin: 12px 0; padding: 2px 12px; background: #fff6dc; border: 1px solid #d8b860; }
section.passed h2 { font-size: 15px; margin: 6px 0; }
section.pupil { margin-top: 36px; padding-top: 12px; border-top: 2px solid #c0c0c0; }
.charts { display: grid; grid-template-columns: repeat(2, max-content); gap: 4px 16px; margin: 10px 0; }
svg text { fill: #303030; }
svg .count { display: none; font-size: 8px; }
svg.trend { vertical-align: middle; }
@media print {
  body { margin: 0; font-size: 11px; }
  section.pupil { break-before: page; border-top: none; margin-top: 0; }
  svg .count { display: inline; }
  th, td { padding: 1px 5px; }
  svg.chart { width: 340px; height: auto; }
}
)";

// The text goes in as markup, which lets the class table put a trend line's SVG in a cell. Names
// and other free text must therefore be escaped by the caller.
std::string cell(const std::string& text, bool left = false)
{
    return std::string(left ? "<td class=\"text\">" : "<td>") + text + "</td>";
}

void page_head(std::string& out)
{
    out += "<!DOCTYPE html>\n<html lang=\"" + escaped(words::language())
        + "\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
    out += escaped(words::title());
    out += "</title>\n<style>\n";
    // Written unescaped, since HTML reads the content of a style element as raw text and would not
    // decode entities in it.
    out += STYLE;
    out += "</style>\n</head>\n<body>\n<h1>" + escaped(words::title()) + "</h1>\n";
}

// What no progress shows, where a teacher who opened the page from a menu
// (and so never sees standard error) reads it first.
void passed_over_section(std::string& out, const ClassReport& report)
{
    // False asks for file names without the terminal's treatment; the escaping for HTML happens
    // below, line by line.
    std::vector<std::string> lines = passed_over_lines(report, false);
    if (lines.empty())
        return;
    out += "<section class=\"passed\">\n<h2>" + escaped(passed_over_heading()) + "</h2>\n<ul>\n";
    for (const std::string& line : lines)
        out += "<li>" + escaped(line) + "</li>\n";
    out += "</ul>\n</section>\n";
}

// An absent bound is passed as an empty string, by which the wording picks "up to", "from ... on"
// or "from ... to". At least one bound must be set, or the sentence would lack its day; open_page
// tests for that before calling.
std::string runs_between(const ClassReport& report)
{
    return escaped(words::runs_between(report.since ? day_text(*report.since) : "",
        report.until ? day_text(*report.until) : ""));
}

void open_page(std::string& out, const ClassReport& report)
{
    page_head(out);
    out += "<p class=\"made\">";
    // This sentence ends in a colon and a space; the file names and the full stop after them
    // complete it.
    out += escaped(words::made(date_text(report.made), report.files.size()));
    for (size_t file = 0; file < report.files.size(); ++file)
        out += (file ? ", " : "") + std::string("<code>") + escaped(report.files[file]) + "</code>";
    out += ".</p>\n";
    if (report.since || report.until)
        out += "<p>" + runs_between(report) + "</p>\n";
    passed_over_section(out, report);
}

void class_table(std::string& out, const ClassReport& report)
{
    // The heading has two rows: each kind spans two columns in the first and is split into shares
    // and trend in the second, under five empty cells that hold the place of the pupil's own
    // columns. A body row must therefore write 5 + 2 * KIND_COUNT cells to stay in line.
    out += "<table id=\"class\">\n<thead><tr><th class=\"text\">" + escaped(words::pupil()) + "</th><th>"
        + escaped(words::runs()) + "</th><th>" + escaped(words::problems()) + "</th><th>" + escaped(words::right())
        + "</th><th class=\"text\">" + escaped(words::last_run()) + "</th>";
    for (size_t kind = 0; kind < KIND_COUNT; ++kind)
        out += "<th colspan=\"2\">" + escaped(kind_name(kind)) + "</th>";
    out += "</tr>\n<tr><th></th><th></th><th></th><th></th><th></th>";
    for (size_t kind = 0; kind < KIND_COUNT; ++kind)
        out += "<th>" + escaped(words::first_to_latest()) + "</th><th>" + escaped(words::trend()) + "</th>";
    out += "</tr></thead>\n<tbody>\n";
    for (const Pupil& pupil : report.pupils) {
        // The last run is dereferenced without a test, so each pupil in the report must have at
        // least one run.
        out += "<tr>" + cell(escaped(pupil.name()), true) + cell(std::to_string(pupil.runs()))
            + cell(std::to_string(pupil.problems().total)) + cell(percent_text(pupil.problems()))
            + cell(day_text(*pupil.last_run()) + ", "
                    + escaped(words::days_ago(days_between(*pupil.last_run(), report.made))),
                true);
        // Fetched once per pupil and used for the trend line of each kind.
        std::vector<ChartPoint> points = pupil.chart_points();
        for (size_t kind = 0; kind < KIND_COUNT; ++kind) {
            const KindProgress& progress = pupil.kind(kind);
            // A kind never asked still fills its two cells, or the kinds after it would slide to
            // the left. Where there is a first run, the latest is taken to be set as well.
            if (!progress.first) {
                out += cell("-") + cell("");
                continue;
            }
            out += cell(percent_text(progress.first->tally) + words::FROM_TO + percent_text(progress.latest->tally))
                + cell(trend_line(points, kind));
        }
        out += "</tr>\n";
    }
    out += "</tbody>\n</table>\n";
}

std::string moment_cell(const Moment& moment)
{
    return cell(percent_text(moment.tally) + " (" + fraction_text(moment.tally) + "), " + day_text(moment.when));
}

void kinds_table(std::string& out, const Pupil& pupil)
{
    out += "<table class=\"kinds\">\n<thead><tr><th class=\"text\">" + escaped(words::kind()) + "</th><th>"
        + escaped(words::all_runs()) + "</th><th>" + escaped(words::first()) + "</th><th>" + escaped(words::latest())
        + "</th></tr></thead>\n<tbody>\n";
    for (size_t kind = 0; kind < KIND_COUNT; ++kind) {
        const KindProgress& progress = pupil.kind(kind);
        out += "<tr>" + cell(escaped(kind_name(kind)), true);
        // Either branch writes three cells, to match the three headings after the kind.
        if (!progress.first)
            out += cell(escaped(words::not_asked())) + cell("") + cell("");
        else
            out += cell(percent_text(progress.all) + " (" + fraction_text(progress.all) + ")")
                + moment_cell(*progress.first) + moment_cell(*progress.latest);
        out += "</tr>\n";
    }
    out += "</tbody>\n</table>\n";
}

void missed_table(std::string& out, const Pupil& pupil)
{
    out += "<h3>" + escaped(words::missed_most_often()) + "</h3>\n";
    std::vector<MissedFact> facts = pupil.most_missed(MOST_MISSED_SHOWN);
    // Without missed facts a sentence stands in for the table, so no heading row is left with
    // nothing under it.
    if (facts.empty()) {
        out += "<p>" + escaped(words::none_missed()) + "</p>\n";
        return;
    }
    out += "<table class=\"missed\">\n<thead><tr><th class=\"text\">" + escaped(words::problem()) + "</th><th>"
        + escaped(words::missed()) + "</th><th class=\"text\">" + escaped(words::last_missed())
        + "</th><th class=\"text\">" + escaped(words::answers_given()) + "</th></tr></thead>\n<tbody>\n";
    for (const MissedFact& fact : facts) {
        std::string answers;
        for (size_t i = 0; i < fact.answers.size(); ++i) {
            // Each entry pairs an answer with how often it was given. The count is added only
            // above one, so an answer given once stands as the bare number.
            answers += (i ? ", " : "") + std::to_string(fact.answers[i].first);
            if (fact.answers[i].second > 1)
                answers += " (" + times_text(fact.answers[i].second) + ")";
        }
        out += "<tr>" + cell(escaped(fact_text(fact)), true) + cell(std::to_string(fact.count))
            + cell(day_text(fact.latest), true) + cell(escaped(answers), true) + "</tr>\n";
    }
    out += "</tbody>\n</table>\n";
}

// Needs a pupil with at least one run: the first and last run are dereferenced, and the first and
// last chart points are read without a test for an empty list.
void pupil_section(std::string& out, const ClassReport& report, const Pupil& pupil)
{
    out += "<section class=\"pupil\">\n<h2>" + escaped(pupil.name()) + "</h2>\n<p>";
    out += escaped(words::pupil_line(pupil.runs(), pupil.problems().total, day_text(*pupil.first_run()),
        day_text(*pupil.last_run())));
    out += ". " + escaped(words::read_from());
    // A pupil's files are indexes into report.files, so the pupil must be passed together with the
    // report it belongs to.
    for (size_t i = 0; i < pupil.files().size(); ++i)
        out += (i ? ", " : "") + std::string("<code>") + escaped(report.files[pupil.files()[i]]) + "</code>";
    out += ".</p>\n";
    kinds_table(out, pupil);
    std::vector<ChartPoint> points = pupil.chart_points();
    // Runs from the start of the first point to the end of the last, which relies on the points
    // being in order of date. All the kinds get the same span, even one asked on few days, so a
    // date stands at the same x in each chart and they can be compared.
    DaySpan span { points.front().first_day, points.back().last_day };
    out += "<div class=\"charts\">\n";
    for (size_t kind = 0; kind < KIND_COUNT; ++kind)
        out += kind_chart(points, kind, span);
    out += "</div>\n";
    // With one day to a point the charts explain themselves, so the note appears only where days
    // are grouped.
    if (pupil.days_per_point() > 1)
        out += "<p>" + escaped(words::days_per_point(pupil.days_per_point())) + "</p>\n";
    missed_table(out, pupil);
    out += "</section>\n";
}

} // namespace

// The opening must come first, as it writes the head and the start of the body that the last line
// closes. The pupils' sections follow the order of the class table.
std::string html_report(const ClassReport& report)
{
    std::string out;
    open_page(out, report);
    class_table(out, report);
    for (const Pupil& pupil : report.pupils)
        pupil_section(out, report, pupil);
    out += "</body>\n</html>\n";
    return out;
}

std::string no_runs_page(const ClassReport& report, NoRuns why, const std::string& numbrio_report)
{
    std::string out;
    page_head(out);
    out += "<p class=\"none\">" + escaped(words::no_runs(why)) + "</p>\n";
    // Only this reason concerns the days asked for, so only here are they named.
    if (why == NoRuns::NoneBetween)
        out += "<p>" + runs_between(report) + "</p>\n";
    passed_over_section(out, report);
    out += "<p>" + escaped(words::looked_for()) + "</p>\n<ul class=\"tried\">\n";
    bool missing = false;
    for (const TriedReport& tried : report.tried) {
        out += "<li><code>" + escaped(tried.file) + "</code>";
        if (tried.failure)
            out += ": " + escaped(tried.failure->why);
        out += "</li>\n";
        // One missing file among those tried is enough for the hint below, which is written once
        // after the list and not beside each file.
        missing = missing || (tried.failure && tried.failure->missing);
    }
    out += "</ul>\n";
    if (missing) {
        // The name set as code, wherever the language puts it in the sentence.
        std::string sentence = words::numbrio_writes("\x01");
        // The control character marks where the translation put the name. Cutting there gives
        // "Numbrio writes its report to " and " each time a pupil quits it. ...", with the + 1
        // dropping the mark itself. The pieces are escaped one by one, because escaping the
        // finished sentence would turn the code tags into visible text.
        size_t name = sentence.find('\x01');
        out += "<p>" + escaped(sentence.substr(0, name)) + "<code>" + escaped(numbrio_report) + "</code>"
            + escaped(sentence.substr(name + 1)) + "</p>\n";
    }
    out += "</body>\n</html>\n";
    return out;
}

} // namespace reportreader
