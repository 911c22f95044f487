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
    std::optional<std::string> html;
    std::optional<DateTime> since;
    std::optional<DateTime> until;
    std::vector<Report> reports;
};

// Fills options; gives an exit code when the command line ends the program
// (after --help, --version or a wrong argument).
std::optional<int> parse_arguments(int argc, char** argv, Options& options);

} // namespace reportreader
