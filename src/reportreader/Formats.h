#pragma once

#include "reportreader/ReportBlocks.h"
#include "reportreader/ReportSummary.h"

#include <string>
#include <string_view>

// The ways a set of runs is shown: text for the terminal, comma-separated
// rows for a spreadsheet, one page for a browser. All of them UTF-8.
namespace reportreader {

std::string text_report(const ReportSet& set, const Summary& summary);
// One row per run and kind, under a heading row.
std::string csv_report(const ReportSet& set);
// One page that needs nothing from outside: its styles and its chart inline.
std::string html_report(const ReportSet& set, const Summary& summary);

// What the formats share.
std::string utf8_of(std::string_view report_text); // the report's 8-bit code page to UTF-8
std::string date_text(const DateTime& when);       // "22.12.2026 10:00:00"
std::string percent_text(const Tally& tally);      // "50%", or "-" when nothing was answered
std::string fraction_text(const Tally& tally);     // right/total: "1/2"

} // namespace reportreader
