#pragma once

#include "reportreader/Pupil.h"
#include "reportreader/ReportFiles.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The ways a class's runs are shown: text for the terminal, comma-separated
// rows for a spreadsheet, one page for a browser. All of them UTF-8. Each
// format keeps the words it shows together at the top of its file.
namespace reportreader {

// A report named, and why it could not be read when it could not.
struct TriedReport {
    std::string file; // from the root, as a page tells it
    std::optional<ReadFailure> failure;
};

// What a report holds that no pupil's progress shows: its damaged blocks,
// passed over, and its runs dated after the day the report is made, which a
// computer whose clock is wrong wrote, set apart.
struct PassedOver {
    static constexpr size_t MOST_DAMAGE_NOTED = 20;

    std::string file;           // as named
    std::vector<Damage> damage; // the first MOST_DAMAGE_NOTED, in the file's order
    size_t more_damage = 0;     // beyond those
    size_t later_runs = 0;
    DateTime latest; // the latest date of those runs

    void add(const Damage& damaged);
    void add_later(const Run& run);
};

struct ClassReport {
    std::vector<std::string> files; // as named, in the order read
    std::vector<TriedReport> tried; // every file named once, in the order named
    std::vector<Pupil> pupils;      // in the order of their names
    std::vector<PassedOver> passed_over; // of the files that hold anything passed over, in the order read
    DateTime made;                  // the local time the report was made
    std::optional<DateTime> since;  // the first and the last day asked for
    std::optional<DateTime> until;
};

// A line for each thing passed over, in the language of messages, under a
// heading of its own: the text and the page show them, so that a teacher
// who never sees standard error learns of them too.
const char* passed_over_heading();
std::vector<std::string> passed_over_lines(const ClassReport& report, bool terminal);
// The line of a file's runs set apart, as standard error gets it too.
std::string later_runs_line(const PassedOver& passed, bool terminal);

constexpr size_t MOST_MISSED_SHOWN = 10;

// Names shown as they are, or with their control characters written out
// (\x1B) when they go to a terminal, which would take them as commands.
std::string text_report(const ClassReport& report, bool terminal);
// One row per pupil, run and kind, under a heading row; as many rows as
// runs, so they are handed to the writer a piece at a time.
using Writer = std::function<bool(std::string_view)>;
bool write_csv(const ClassReport& report, const Writer& write);
std::string csv_report(const ClassReport& report);
// One page that needs nothing from outside: its styles and charts inline.
std::string html_report(const ClassReport& report);
// Why a class has no runs to show.
enum class NoRuns {
    NothingRead,
    NoneHeld,
    NoneBetween
};
// The page that says so instead, with the reports looked for and, when one
// is missing, where Numbrio writes its report.
std::string no_runs_page(const ClassReport& report, NoRuns why, const std::string& numbrio_report);

// What the formats share.
std::string utf8_of(std::string_view report_text); // the report's 8-bit code page to UTF-8
// Days and shares are written as the reader writes them: a day as the
// locale of dates has it where the C library has that locale, else as the
// language of messages writes it; a share as that language writes it. Taken
// once, before anything is written; the rows for a spreadsheet keep theirs.
void take_reader_conventions();
std::string date_text(const DateTime& when);       // "22.12.2026 10:00:00", "22/12/2026 10:00:00"
std::string day_text(const DateTime& when);        // "22.12.2026", "22/12/2026"
std::string day_text(int32_t day_number);
std::string percent_shown(int value);              // "50%", "50 %", "%50"
std::string percent_text(const Tally& tally);      // the share right, or "-" when nothing was answered
std::string fraction_text(const Tally& tally);     // right/total: "1/2"
// "7 + 5 = 12", and its twin where it was missed too: "7 + 5 = 12 (5 + 7)".
std::string fact_text(const MissedFact& fact);
// Control characters, and bytes that are no UTF-8, as \xHH.
std::string terminal_safe(std::string_view text);
// Whole days from the earlier to the later.
int32_t days_between(const DateTime& earlier, const DateTime& later);

// The words more than one format shows, in the language of messages (the
// rows for a spreadsheet keep their English headings and kinds).
const char* kind_name(size_t kind);              // "Addition"
std::string runs_text(size_t runs);              // "3 runs"
std::string problems_text(int64_t problems);     // "12 problems"
std::string times_text(uint32_t count);          // "2 times"
std::string span_text(const std::string& from, const std::string& to); // "on 02.11.2026", "from ... to ..."
// The catalogue's form for count, with count put in for its "%d".
std::string counted(const char* english_one, const char* english_many, int64_t count);

} // namespace reportreader
