#pragma once

#include "reportreader/ReportBlocks.h"

#include <optional>
#include <string>
#include <vector>

// numbrio-report's command line.
namespace reportreader {

struct Report {
    std::string file;
    std::string pupil; // empty: named by the file
};

struct Options {
    bool csv = false;
    bool open = false;
    std::optional<std::string> html; // "-": standard output
    std::optional<DateTime> since;
    std::optional<DateTime> until;
    std::vector<Report> reports;
};

// --html - writes the page to standard output.
inline bool page_to_standard_output(const Options& options) { return options.html == "-"; }

// Fills options; gives an exit code when the command line ends the program
// (after --help, --version or a wrong argument).
std::optional<int> parse_arguments(int argc, char** argv, Options& options);

} // namespace reportreader
