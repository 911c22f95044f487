/*
 * Builds the whole text in one string: a section per pupil, parted by blank lines, then the lines
 * that were passed over. The column widths are measured once from the translated words and handed
 * to each section, so that the tables of different pupils line up. Padding counts characters, not
 * bytes, as the text is UTF-8. The terminal flag travels down to where names are added, and sends
 * them through terminal_safe().
 */
#include "reportreader/Formats.h"

#include "platform/system/Catalogue.h"

#include <algorithm>
#include <cstdio>

namespace reportreader {

namespace {

// The words of the text output, in the language of messages.
struct Words {
    static const char* kind() { return platform::translate("Kind"); }
    static const char* all_runs() { return platform::translate("All runs"); }
    static const char* first() { return platform::translate("First"); }
    static const char* latest() { return platform::translate("Latest"); }
    static const char* not_asked() { return platform::translate("not asked"); }
    static const char* missed_most_often() { return platform::translate("Missed most often"); }
    static const char* none_missed() { return platform::translate("None missed"); }
    static std::string moment(const std::string& share, const std::string& day)
    {
        // TRANSLATORS: a share right and the day it was reached: "50% on 02.11.2026".
        return platform::with_texts(platform::translate("%1$s on %2$s"), { share, day });
    }
    static std::string answered(const std::string& answers)
    {
        // TRANSLATORS: the answers given to a missed fact: "answered 3, 5 (2 times)".
        return platform::with_texts(platform::translate("answered %s"), { answers });
    }
    static std::string read_from(const std::string& files)
    {
        // TRANSLATORS: the report files a pupil's runs were read from.
        return platform::with_texts(platform::translate("read from %s"), { files });
    }
    // A count below zero, as for a run dated after the report was made, is told as today too.
    static std::string last_run(int32_t days_ago)
    {
        if (days_ago <= 0)
            return platform::translate("the last run today");
        return counted("the last run %d day ago", "the last run %d days ago", days_ago);
    }
};

// Widths count characters and include the gap to the next column. FACT_WIDTH has no member in
// Widths, so translations do not widen it.
constexpr int KIND_WIDTH = 16;
constexpr int ALL_WIDTH = 19;
constexpr int MOMENT_WIDTH = 20;
constexpr int FACT_WIDTH = 22;
constexpr int TIMES_WIDTH = 10;

// Each character once, however many bytes of UTF-8 it takes (the division sign two).
size_t columns_of(std::string_view utf8)
{
    size_t columns = 0;
    for (char byte : utf8)
        columns += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
    return columns;
}

// Text as wide as the column or wider is added whole, with no space after it. The test before the
// subtraction keeps the unsigned difference from wrapping round.
void pad_right(std::string& out, std::string_view text, int width)
{
    out += text;
    size_t shown = columns_of(text);
    if (shown < static_cast<size_t>(width))
        out.append(static_cast<size_t>(width) - shown, ' ');
}

std::string moment_text(const Moment& moment)
{
    return Words::moment(percent_text(moment.tally), day_text(moment.when));
}

// The columns are as wide as the English words need; a longer translation
// widens its column, so that the columns still line up.
struct Widths {
    int kind = KIND_WIDTH;
    int all = ALL_WIDTH;
    int moment = MOMENT_WIDTH;
    int times = TIMES_WIDTH;
};

// The 2 keeps a gap after the longest text: 15 characters widen a column of 16 to 17, while 14
// leave it at 16.
int room_for(int width, std::string_view text)
{
    return std::max(width, static_cast<int>(columns_of(text)) + 2);
}

Widths widths()
{
    Widths widths;
    widths.kind = room_for(widths.kind, Words::kind());
    for (size_t kind = 0; kind < KIND_COUNT; ++kind)
        widths.kind = room_for(widths.kind, kind_name(kind));
    // Only the heading is measured here; the figures under it rely on ALL_WIDTH.
    widths.all = room_for(widths.all, Words::all_runs());
    // The sample stands for a long moment: a share of three digits, and a day and month of two
    // digits each.
    widths.moment = room_for(room_for(widths.moment, Words::first()), Words::moment(percent_shown(100), day_text(DateTime { 2026, 12, 28, 0, 0, 0 })));
    widths.times = room_for(widths.times, times_text(99));
    return widths;
}

void kinds_table(std::string& out, const Pupil& pupil, const Widths& widths)
{
    out += "  ";
    pad_right(out, Words::kind(), widths.kind);
    pad_right(out, Words::all_runs(), widths.all);
    pad_right(out, Words::first(), widths.moment);
    // The last column needs no padding, so its width is not measured for it alone.
    out += Words::latest();
    out += '\n';
    for (size_t kind = 0; kind < KIND_COUNT; ++kind) {
        const KindProgress& progress = pupil.kind(kind);
        out += "  ";
        pad_right(out, kind_name(kind), widths.kind);
        // Leaves the row before first and latest are dereferenced below. Only first is tested, so
        // the two must be set together.
        if (!progress.first) {
            out += Words::not_asked();
            out += '\n';
            continue;
        }
        pad_right(out, percent_text(progress.all) + " (" + fraction_text(progress.all) + ")", widths.all);
        pad_right(out, moment_text(*progress.first), widths.moment);
        out += moment_text(*progress.latest) + "\n";
    }
}

void missed_list(std::string& out, const Pupil& pupil, const Widths& widths)
{
    std::vector<MissedFact> facts = pupil.most_missed(MOST_MISSED_SHOWN);
    if (facts.empty()) {
        // The std::string comes first because two plain character pointers cannot be added.
        out += std::string("  ") + Words::none_missed() + "\n";
        return;
    }
    out += std::string("  ") + Words::missed_most_often() + "\n";
    for (const MissedFact& fact : facts) {
        out += "    ";
        pad_right(out, fact_text(fact), FACT_WIDTH);
        pad_right(out, times_text(fact.count), widths.times);
        std::string answers;
        for (size_t i = 0; i < fact.answers.size(); ++i) {
            // Each pair holds an answer and how often it was given; a single time is not told. The
            // pairs (3, 1) and (5, 2) give "3, 5" followed by the times text for 2 in brackets.
            answers += (i ? ", " : "") + std::to_string(fact.answers[i].first);
            if (fact.answers[i].second > 1)
                answers += " (" + times_text(fact.answers[i].second) + ")";
        }
        out += Words::answered(answers) + "\n";
    }
}

void pupil_section(std::string& out, const ClassReport& report, const Pupil& pupil, bool terminal, const Widths& widths)
{
    out += terminal ? terminal_safe(pupil.name()) : pupil.name();
    out += '\n';
    // Both runs are dereferenced unchecked, so a pupil must have at least one run to get a
    // section.
    out += "  " + runs_text(pupil.runs()) + ", " + problems_text(pupil.problems().total) + " "
        + span_text(day_text(*pupil.first_run()), day_text(*pupil.last_run())) + "; "
        + Words::last_run(days_between(*pupil.last_run(), report.made)) + "\n";
    std::string files;
    for (size_t i = 0; i < pupil.files().size(); ++i) {
        // The pupil holds indexes into report.files, not names, so it must come from this same
        // report.
        const std::string& file = report.files[pupil.files()[i]];
        files += (i ? ", " : "") + (terminal ? terminal_safe(file) : file);
    }
    out += "  " + Words::read_from(files) + "\n";
    kinds_table(out, pupil, widths);
    missed_list(out, pupil, widths);
}

} // namespace

std::string text_report(const ClassReport& report, bool terminal)
{
    std::string out;
    Widths columns = widths();
    for (size_t index = 0; index < report.pupils.size(); ++index) {
        if (index)
            out += '\n';
        pupil_section(out, report, report.pupils[index], terminal, columns);
    }
    std::vector<std::string> passed = passed_over_lines(report, terminal);
    // The blank line parts the heading from the sections, and is left out when there are no
    // pupils. With nothing passed over either, the result is empty.
    if (!passed.empty())
        out += std::string(out.empty() ? "" : "\n") + passed_over_heading() + "\n";
    for (const std::string& line : passed)
        out += "  " + line + "\n";
    return out;
}

} // namespace reportreader
