#include "reportreader/Formats.h"

#include <cstdio>

namespace reportreader {

namespace {

// The rows are data for spreadsheets, read the same in every language: the
// heading and the kinds stay English, whatever the language of messages.
constexpr const char* HEADING = "pupil,run,file,date,time,kind,right,total,percent\n";

// A text field that holds a comma, a quote or a line break goes in quotes,
// its quotes doubled. One that begins as a formula would (=, +, -, @, a tab
// or a carriage return) gets an apostrophe first, so that a spreadsheet
// shows it rather than runs it: a report may be named anything.
void text_field(std::string& out, std::string_view text)
{
    std::string field;
    if (!text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos)
        field = "'";
    field += text;
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

constexpr size_t PIECE = 65536;

bool pupil_rows(std::string& out, const ClassReport& report, const Pupil& pupil, const Writer& write)
{
    std::string name;
    text_field(name, pupil.name());
    const std::vector<RunRow>& rows = pupil.rows();
    for (size_t index = 0; index < rows.size(); ++index) {
        const RunRow& run = rows[index];
        // Dates the way spreadsheets read them without asking.
        char when[32];
        std::snprintf(when, sizeof when, "%04d-%02d-%02d,%02d:%02d:%02d", run.when.year, run.when.month, run.when.day,
            run.when.hours, run.when.minutes, run.when.seconds);
        std::string front = name + "," + std::to_string(index + 1) + ",";
        text_field(front, report.files[run.file]);
        front += ",";
        front += when;
        for (size_t kind = 0; kind < KIND_COUNT; ++kind) {
            auto [right, total] = run.right_of_total[kind];
            out += front;
            out += ',';
            out += KIND_NAMES[kind];
            out += ',' + std::to_string(right) + ',' + std::to_string(total) + ',';
            if (std::optional<int> value = percent({ total, right }))
                out += std::to_string(*value);
            out += '\n';
        }
        if (out.size() >= PIECE) {
            if (!write(out))
                return false;
            out.clear();
        }
    }
    return true;
}

} // namespace

bool write_csv(const ClassReport& report, const Writer& write)
{
    std::string out = HEADING;
    for (const Pupil& pupil : report.pupils)
        if (!pupil_rows(out, report, pupil, write))
            return false;
    return write(out);
}

std::string csv_report(const ClassReport& report)
{
    std::string out;
    write_csv(report, [&out](std::string_view piece) {
        out += piece;
        return true;
    });
    return out;
}

} // namespace reportreader
