#include "reportreader/DefaultReport.h"
#include "reportreader/Formats.h"
#include "reportreader/ReportFiles.h"
#include "reportreader/ReportBlocks.h"
#include "reportreader/ReportSummary.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

// numbrio-report: the runs of report files as a table, per kind the first
// and the latest accuracy and the problems missed most often; or rows for
// a spreadsheet; or one page for a browser.

#ifndef NUMBRIO_VERSION
#define NUMBRIO_VERSION "1.0"
#endif

namespace {

using namespace reportreader;

constexpr size_t MOST_MISSED_SHOWN = 10;

const char* const USAGE = "usage: numbrio-report [--csv] [--html FILE] [REPORT...]\n";

const char* const HELP = R"(Shows the progress recorded in Numbrio's report files.

With no REPORT, reads the report file that Numbrio appends to, found as
Numbrio finds it: the Report key of the ReportFile section of numbrio.ini
(in the current directory, else in $XDG_CONFIG_HOME/numbrio/), or
numbrio.rpt in the current directory. Several reports, a class's for
example, are read as one set in the order of their dates; each run is
labelled with its file. A REPORT of - is standard input.

Prints, per run, the date and each kind's right answers out of those
answered, with the run's total; then per kind the first and the latest
accuracy and the problems missed most often.

  --csv        print one row per run and kind instead, for a spreadsheet
  --html FILE  write one page with a chart of each kind's accuracy over the
               runs, the table of runs and the problems missed most often
  --help       show this text
  --version    show the version

A block of a report that cannot be read is passed over, with a line on
standard error that names the file and the line.
)";

struct Options {
    bool csv = false;
    std::optional<std::string> html;
    std::vector<std::string> reports;
};

int usage_error()
{
    std::fputs(USAGE, stderr);
    return 2;
}

// Fills options; gives an exit code when the command line ends the program.
std::optional<int> parse_arguments(int argc, char** argv, Options& options)
{
    bool names_only = false;
    for (int index = 1; index < argc; ++index) {
        std::string argument = argv[index];
        if (names_only || argument.empty() || argument[0] != '-' || argument == "-") {
            options.reports.push_back(argument);
        } else if (argument == "--") {
            names_only = true;
        } else if (argument == "--help") {
            std::fputs(USAGE, stdout);
            std::fputs(HELP, stdout);
            return 0;
        } else if (argument == "--version") {
            std::puts("numbrio-report " NUMBRIO_VERSION);
            return 0;
        } else if (argument == "--csv") {
            options.csv = true;
        } else if (argument == "--html" && index + 1 < argc) {
            options.html = argv[++index];
        } else if (argument.rfind("--html=", 0) == 0 && argument.size() > 7) {
            options.html = argument.substr(7);
        } else {
            return usage_error();
        }
    }
    return std::nullopt;
}

bool write_all(std::FILE* file, const std::string& bytes)
{
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

bool write_page(const std::string& name, const std::string& page)
{
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (!file)
        return false;
    bool written = write_all(file, page);
    return std::fclose(file) == 0 && written;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (std::optional<int> code = parse_arguments(argc, argv, options))
        return *code;
    if (options.reports.empty())
        options.reports.push_back(default_report());

    int status = 0;
    ReportSet set;
    for (const std::string& name : options.reports) {
        std::optional<std::string> bytes = read_whole_file(name);
        if (!bytes) {
            std::fprintf(stderr, "numbrio-report: cannot read %s: %s\n", name.c_str(), std::strerror(errno));
            status = 1;
            continue;
        }
        for (const Damage& damage : read_blocks(*bytes, name, set))
            std::fprintf(stderr, "numbrio-report: %s:%u: %s; block skipped\n", name.c_str(), damage.line,
                damage.reason.c_str());
    }
    order_by_date(set);
    Summary summary = summarize(set, MOST_MISSED_SHOWN);

    if (options.html && !write_page(*options.html, html_report(set, summary))) {
        std::fprintf(stderr, "numbrio-report: cannot write %s: %s\n", options.html->c_str(), std::strerror(errno));
        status = 1;
    }
    if (options.csv && !write_all(stdout, csv_report(set)))
        status = 1;
    if (!options.csv && !options.html && !write_all(stdout, text_report(set, summary)))
        status = 1;
    if (std::fflush(stdout) != 0)
        status = 1;
    return status;
}
