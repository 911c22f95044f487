#pragma once

#include <cstdio>
#include <cstring>
#include <string>

// The words of the command line and of the messages, together.
namespace reportreader::reader_words {

inline const char* const USAGE = "usage: numbrio-report [--csv] [--html FILE] [--open] [--since DATE] [--until DATE] "
                                  "[--pupil NAME=REPORT]... [REPORT...]\n";

inline const char* const HELP = R"(Shows the progress recorded in Numbrio's report files, pupil by pupil.

With no REPORT, reads the report file that Numbrio appends to, found as
Numbrio finds it: the Report key of the ReportFile section of numbrio.ini
(in the current directory, else in $XDG_CONFIG_HOME/numbrio/), or
numbrio.rpt in the current directory. A REPORT of - is standard input.

Each REPORT is one pupil's: named by its folder when the file is
numbrio.rpt (class/anna/numbrio.rpt is anna's), else by the file's name
without its extension (class/ben.rpt is ben's). Reports of one name, from
home and from school, are one pupil, their runs taken in date order.

Prints per pupil the runs, the problems and the days since the last run;
per kind the share right over all runs, in the first and in the latest;
and the facts missed most often, the answers given to each. A problem and
its turned-around twin (7 x 8 and 8 x 7) are one fact.

  --csv               print one row per pupil, run and kind instead
  --html FILE         write the class's page: a table of the pupils, then
                      each pupil's charts and missed facts; a page per
                      pupil when printed
  --open              write the class's page to $XDG_CACHE_HOME/numbrio/
                      and open it in the desktop's browser
  --pupil NAME=REPORT read REPORT as the pupil NAME
  --since DATE        only the runs from that day on (2026-11-02 or 02.11.2026)
  --until DATE        only the runs up to that day
  --help              show this text
  --version           show the version

A block of a report that cannot be read is passed over, with a line on
standard error that names the file and the line. Only regular files are
read; memory grows with the pupils, their days and the facts they miss,
not with the runs (with --csv, some 48 bytes per run).
)";

inline const char* const STANDARD_INPUT = "standard input";
inline const char* const STANDARD_OUTPUT = "standard output";

inline void cannot_read(const std::string& name, const std::string& why)
{
    std::fprintf(stderr, "numbrio-report: cannot read %s: %s\n", name.c_str(), why.c_str());
}
inline void damaged(const std::string& name, uint32_t line, const std::string& reason)
{
    std::fprintf(stderr, "numbrio-report: %s:%u: %s; block skipped\n", name.c_str(), line, reason.c_str());
}
inline void would_replace(const std::string& output, const std::string& report)
{
    std::fprintf(stderr, "numbrio-report: %s is the report %s: it is read, never written over\n", output.c_str(),
        report.c_str());
}
inline void cannot_write(const std::string& name, int error)
{
    std::fprintf(stderr, "numbrio-report: cannot write %s: %s\n", name.c_str(), std::strerror(error));
}
inline void no_cache_folder()
{
    std::fputs("numbrio-report: no folder for the page: neither XDG_CACHE_HOME nor HOME is set\n", stderr);
}
inline void cannot_open_page(const std::string& page, const std::string& why)
{
    std::fprintf(stderr, "numbrio-report: the page is in %s, but xdg-open could not show it: %s\n", page.c_str(),
        why.c_str());
}
inline void nothing_read()
{
    std::fputs("numbrio-report: no runs to show: no report could be read\n", stderr);
}
inline void no_runs()
{
    std::fputs("numbrio-report: no runs to show: the reports hold none\n", stderr);
}
inline void no_runs_between()
{
    std::fputs("numbrio-report: no runs to show between the days asked for\n", stderr);
}

} // namespace reportreader::reader_words
