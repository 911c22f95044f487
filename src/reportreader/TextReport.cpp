#include "reportreader/Formats.h"

#include <cstdio>

namespace reportreader {

namespace {

// The words of the text output.
struct Words {
    static constexpr const char* KIND = "Kind";
    static constexpr const char* ALL_RUNS = "All runs";
    static constexpr const char* FIRST = "First";
    static constexpr const char* LATEST = "Latest";
    static constexpr const char* NOT_ASKED = "not asked";
    static constexpr const char* ON = " on ";
    static constexpr const char* MISSED_MOST_OFTEN = "Missed most often";
    static constexpr const char* NONE_MISSED = "None missed";
    static constexpr const char* ANSWERED = "answered ";
    static constexpr const char* READ_FROM = "read from ";
    static std::string runs(size_t count) { return std::to_string(count) + (count == 1 ? " run" : " runs"); }
    static std::string problems(int64_t count)
    {
        return std::to_string(count) + (count == 1 ? " problem" : " problems");
    }
    static std::string times(uint32_t count) { return std::to_string(count) + (count == 1 ? " time" : " times"); }
    static std::string span(const std::string& from, const std::string& to)
    {
        return from == to ? "on " + from : "from " + from + " to " + to;
    }
    static std::string last_run(int32_t days_ago)
    {
        if (days_ago <= 0)
            return "the last run today";
        return "the last run " + std::to_string(days_ago) + (days_ago == 1 ? " day ago" : " days ago");
    }
};

constexpr int KIND_WIDTH = 16;
constexpr int ALL_WIDTH = 19;
constexpr int MOMENT_WIDTH = 20;
constexpr int FACT_WIDTH = 22;

// Each character once, however many bytes of UTF-8 it takes (the division sign two).
size_t columns_of(std::string_view utf8)
{
    size_t columns = 0;
    for (char byte : utf8)
        columns += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
    return columns;
}

void pad_right(std::string& out, std::string_view text, int width)
{
    out += text;
    size_t shown = columns_of(text);
    if (shown < static_cast<size_t>(width))
        out.append(static_cast<size_t>(width) - shown, ' ');
}

std::string moment_text(const Moment& moment)
{
    return percent_text(moment.tally) + Words::ON + day_text(moment.when);
}

void kinds_table(std::string& out, const Pupil& pupil)
{
    out += "  ";
    pad_right(out, Words::KIND, KIND_WIDTH);
    pad_right(out, Words::ALL_RUNS, ALL_WIDTH);
    pad_right(out, Words::FIRST, MOMENT_WIDTH);
    out += Words::LATEST;
    out += '\n';
    for (size_t kind = 0; kind < KIND_COUNT; ++kind) {
        const KindProgress& progress = pupil.kind(kind);
        out += "  ";
        pad_right(out, KIND_NAMES[kind], KIND_WIDTH);
        if (!progress.first) {
            out += Words::NOT_ASKED;
            out += '\n';
            continue;
        }
        pad_right(out, percent_text(progress.all) + " (" + fraction_text(progress.all) + ")", ALL_WIDTH);
        pad_right(out, moment_text(*progress.first), MOMENT_WIDTH);
        out += moment_text(*progress.latest) + "\n";
    }
}

void missed_list(std::string& out, const Pupil& pupil)
{
    std::vector<MissedFact> facts = pupil.most_missed(MOST_MISSED_SHOWN);
    if (facts.empty()) {
        out += std::string("  ") + Words::NONE_MISSED + "\n";
        return;
    }
    out += std::string("  ") + Words::MISSED_MOST_OFTEN + "\n";
    for (const MissedFact& fact : facts) {
        out += "    ";
        pad_right(out, fact_text(fact), FACT_WIDTH);
        pad_right(out, Words::times(fact.count), 10);
        out += Words::ANSWERED;
        for (size_t i = 0; i < fact.answers.size(); ++i) {
            out += (i ? ", " : "") + std::to_string(fact.answers[i].first);
            if (fact.answers[i].second > 1)
                out += " (" + Words::times(fact.answers[i].second) + ")";
        }
        out += '\n';
    }
}

void pupil_section(std::string& out, const ClassReport& report, const Pupil& pupil, bool terminal)
{
    out += terminal ? terminal_safe(pupil.name()) : pupil.name();
    out += '\n';
    out += "  " + Words::runs(pupil.runs()) + ", " + Words::problems(pupil.problems().total) + " "
        + Words::span(day_text(*pupil.first_run()), day_text(*pupil.last_run())) + "; "
        + Words::last_run(days_between(*pupil.last_run(), report.made)) + "\n";
    out += std::string("  ") + Words::READ_FROM;
    for (size_t i = 0; i < pupil.files().size(); ++i) {
        const std::string& file = report.files[pupil.files()[i]];
        out += (i ? ", " : "") + (terminal ? terminal_safe(file) : file);
    }
    out += '\n';
    kinds_table(out, pupil);
    missed_list(out, pupil);
}

} // namespace

std::string text_report(const ClassReport& report, bool terminal)
{
    std::string out;
    for (size_t index = 0; index < report.pupils.size(); ++index) {
        if (index)
            out += '\n';
        pupil_section(out, report, report.pupils[index], terminal);
    }
    return out;
}

} // namespace reportreader
