#include "reportreader/DefaultReport.h"
#include "reportreader/Formats.h"
#include "reportreader/OutputFile.h"
#include "reportreader/ReportBlocks.h"
#include "reportreader/ReportFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// numbrio-report: the runs of a class's report files, pupil by pupil: per
// kind the first and the latest accuracy and the facts missed most often;
// or rows for a spreadsheet; or one page for a browser.

#ifndef NUMBRIO_VERSION
#define NUMBRIO_VERSION "1.0"
#endif

extern char** environ;

namespace {

using namespace reportreader;

// The words of the command line and of the messages, together.
namespace words {

const char* const USAGE = "usage: numbrio-report [--csv] [--html FILE] [--open] [--since DATE] [--until DATE] "
                          "[--pupil NAME=REPORT]... [REPORT...]\n";

const char* const HELP = R"(Shows the progress recorded in Numbrio's report files, pupil by pupil.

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

const char* const STANDARD_INPUT = "standard input";
const char* const STANDARD_OUTPUT = "standard output";

void cannot_read(const std::string& name, const std::string& why)
{
    std::fprintf(stderr, "numbrio-report: cannot read %s: %s\n", name.c_str(), why.c_str());
}
void damaged(const std::string& name, uint32_t line, const std::string& reason)
{
    std::fprintf(stderr, "numbrio-report: %s:%u: %s; block skipped\n", name.c_str(), line, reason.c_str());
}
void would_replace(const std::string& output, const std::string& report)
{
    std::fprintf(stderr, "numbrio-report: %s is the report %s: it is read, never written over\n", output.c_str(),
        report.c_str());
}
void cannot_write(const std::string& name, int error)
{
    std::fprintf(stderr, "numbrio-report: cannot write %s: %s\n", name.c_str(), std::strerror(error));
}
void no_cache_folder()
{
    std::fputs("numbrio-report: no folder for the page: neither XDG_CACHE_HOME nor HOME is set\n", stderr);
}
void cannot_open_page(const std::string& page, const std::string& why)
{
    std::fprintf(stderr, "numbrio-report: the page is in %s, but xdg-open could not show it: %s\n", page.c_str(),
        why.c_str());
}
void nothing_read()
{
    std::fputs("numbrio-report: no runs to show: no report could be read\n", stderr);
}
void no_runs()
{
    std::fputs("numbrio-report: no runs to show: the reports hold none\n", stderr);
}
void no_runs_between()
{
    std::fputs("numbrio-report: no runs to show between the days asked for\n", stderr);
}

} // namespace words

struct Report {
    std::string file;
    std::string pupil;
};

struct Options {
    bool csv = false;
    bool open = false;
    std::optional<std::string> html;
    std::optional<DateTime> since;
    std::optional<DateTime> until;
    std::vector<Report> reports;
};

int usage_error()
{
    std::fputs(words::USAGE, stderr);
    return 2;
}

// "2026-11-02" or "02.11.2026", at the given time of that day.
std::optional<DateTime> day_of(const std::string& text, int8_t hours, int8_t minutes, int8_t seconds)
{
    int year = 0, month = 0, day = 0;
    char end = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &end) != 3
        && std::sscanf(text.c_str(), "%2d.%2d.%4d%c", &day, &month, &year, &end) != 3)
        return std::nullopt;
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    return DateTime { static_cast<int16_t>(year), static_cast<int8_t>(month), static_cast<int8_t>(day), hours, minutes,
        seconds };
}

// Fills options; gives an exit code when the command line ends the program.
std::optional<int> parse_arguments(int argc, char** argv, Options& options)
{
    bool names_only = false;
    for (int index = 1; index < argc; ++index) {
        std::string argument = argv[index];
        auto value = [&](const char* option) -> std::optional<std::string> {
            std::string prefix = std::string(option) + "=";
            if (argument == option && index + 1 < argc)
                return std::string(argv[++index]);
            if (argument.rfind(prefix, 0) == 0 && argument.size() > prefix.size())
                return argument.substr(prefix.size());
            return std::nullopt;
        };
        if (names_only || argument.empty() || argument[0] != '-' || argument == "-") {
            options.reports.push_back({ argument, "" });
        } else if (argument == "--") {
            names_only = true;
        } else if (argument == "--help") {
            std::fputs(words::USAGE, stdout);
            std::fputs(words::HELP, stdout);
            return 0;
        } else if (argument == "--version") {
            std::puts("numbrio-report " NUMBRIO_VERSION);
            return 0;
        } else if (argument == "--csv") {
            options.csv = true;
        } else if (argument == "--open") {
            options.open = true;
        } else if (std::optional<std::string> file = value("--html")) {
            options.html = *file;
        } else if (std::optional<std::string> day = value("--since")) {
            if (!(options.since = day_of(*day, 0, 0, 0)))
                return usage_error();
        } else if (std::optional<std::string> last = value("--until")) {
            if (!(options.until = day_of(*last, 23, 59, 59)))
                return usage_error();
        } else if (std::optional<std::string> pupil = value("--pupil")) {
            size_t equals = pupil->find('=');
            if (equals == 0 || equals == std::string::npos || equals + 1 == pupil->size())
                return usage_error();
            options.reports.push_back({ pupil->substr(equals + 1), pupil->substr(0, equals) });
        } else {
            return usage_error();
        }
    }
    return std::nullopt;
}

// A name as stderr shows it.
std::string shown(const std::string& name)
{
    return isatty(STDERR_FILENO) ? terminal_safe(name) : name;
}

DateTime now()
{
    std::time_t seconds = std::time(nullptr);
    std::tm local {};
    localtime_r(&seconds, &local);
    return DateTime { static_cast<int16_t>(local.tm_year + 1900), static_cast<int8_t>(local.tm_mon + 1),
        static_cast<int8_t>(local.tm_mday), static_cast<int8_t>(local.tm_hour), static_cast<int8_t>(local.tm_min),
        static_cast<int8_t>(local.tm_sec) };
}

// Where --open puts the page, its folder made when missing.
std::optional<std::string> cached_page()
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    std::string folder;
    if (cache && cache[0] == '/')
        folder = cache;
    else if (home && home[0])
        folder = std::string(home) + "/.cache";
    else
        return std::nullopt;
    folder += "/numbrio";
    for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1))
        mkdir(folder.substr(0, slash).c_str(), 0700);
    mkdir(folder.c_str(), 0700);
    return folder + "/progress.html";
}

// Every file about to be written, checked against every report before
// anything is read: the same file under any name, through links, is refused.
// Standard output counts too: a shell's >> or <> leaves a report there.
bool outputs_spare_reports(const std::vector<std::string>& outputs, bool to_standard_output,
    const std::vector<Report>& reports)
{
    std::vector<std::pair<std::string, std::optional<FileIdentity>>> written;
    for (const std::string& output : outputs)
        written.push_back({ output, identity_of(output) });
    struct stat status {};
    if (to_standard_output && fstat(STDOUT_FILENO, &status) == 0 && S_ISREG(status.st_mode))
        written.push_back({ words::STANDARD_OUTPUT, FileIdentity { status.st_dev, status.st_ino } });
    for (const auto& [output, identity] : written) {
        if (!identity)
            continue;
        for (const Report& report : reports)
            if (identity_of(report.file) == identity) {
                words::would_replace(shown(output), shown(report.file));
                return false;
            }
    }
    return true;
}

// The runs of every report, gathered pupil by pupil; false when a report
// could not be read whole.
bool read_reports(const Options& options, ClassReport& report)
{
    bool all_read = true;
    std::map<std::string, size_t> pupil_of_name;
    for (const Report& named : options.reports) {
        std::string why;
        std::optional<int> descriptor = open_report(named.file, why);
        if (!descriptor) {
            words::cannot_read(shown(named.file), why);
            all_read = false;
            continue;
        }
        auto file = static_cast<uint32_t>(report.files.size());
        report.files.push_back(named.file);
        std::string name = !named.pupil.empty() ? named.pupil
            : named.file == "-"                 ? words::STANDARD_INPUT
                                                : pupil_name_of(named.file);
        auto [entry, made] = pupil_of_name.try_emplace(name, report.pupils.size());
        if (made)
            report.pupils.emplace_back(name, options.csv);
        Pupil& pupil = report.pupils[entry->second];
        ReportLines lines(*descriptor);
        read_blocks(
            lines,
            [&](const Run& run) {
                if ((!options.since || run.when.key() >= options.since->key())
                    && (!options.until || run.when.key() <= options.until->key()))
                    pupil.add(run, file);
            },
            [&](const Damage& damage) { words::damaged(shown(named.file), damage.line, damage.reason); });
        if (lines.error()) {
            words::cannot_read(shown(named.file), std::strerror(lines.error()));
            all_read = false;
        }
        close_report(named.file, *descriptor);
    }
    // A pupil with no run between the days asked for has nothing to show.
    std::erase_if(report.pupils, [](const Pupil& pupil) { return pupil.runs() == 0; });
    return all_read;
}

// Case does not part names: Ben comes before anna's sister carla.
void order_by_name(std::vector<Pupil>& pupils)
{
    auto folded = [](std::string text) {
        for (char& c : text)
            c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        return text;
    };
    std::stable_sort(pupils.begin(), pupils.end(), [&](const Pupil& a, const Pupil& b) {
        std::string x = folded(a.name()), y = folded(b.name());
        return x != y ? x < y : a.name() < b.name();
    });
}

bool write_out(std::string_view bytes)
{
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
}

bool show_in_browser(const std::string& page)
{
    pid_t child = 0;
    char* arguments[] = { const_cast<char*>("xdg-open"), const_cast<char*>(page.c_str()), nullptr };
    int error = posix_spawnp(&child, "xdg-open", nullptr, nullptr, arguments, environ);
    if (error != 0) {
        words::cannot_open_page(shown(page), std::strerror(error));
        return false;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        words::cannot_open_page(shown(page), "exit status " + std::to_string(WEXITSTATUS(status)));
        return false;
    }
    return true;
}

// Writes what was asked for; false when something could not be written.
bool write_outputs(const Options& options, const ClassReport& report, const std::optional<std::string>& cached)
{
    bool written = true;
    std::string page;
    if (options.html || options.open)
        page = html_report(report);
    if (options.html && !replace_file(*options.html, page)) {
        int error = errno;
        words::cannot_write(shown(*options.html), error);
        written = false;
    }
    if (options.open) {
        if (!replace_file(*cached, page)) {
            int error = errno;
            words::cannot_write(shown(*cached), error);
            written = false;
        } else if (!show_in_browser(*cached)) {
            written = false;
        }
    }
    if (options.csv && !write_csv(report, write_out))
        written = false;
    if (!options.csv && !options.html && !options.open
        && !write_out(text_report(report, isatty(STDOUT_FILENO) != 0)))
        written = false;
    return std::fflush(stdout) == 0 && written;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (std::optional<int> code = parse_arguments(argc, argv, options))
        return *code;
    if (options.reports.empty())
        options.reports.push_back({ default_report(), "" });

    std::vector<std::string> outputs;
    if (options.html)
        outputs.push_back(*options.html);
    std::optional<std::string> cached;
    if (options.open) {
        if (!(cached = cached_page())) {
            words::no_cache_folder();
            return 1;
        }
        outputs.push_back(*cached);
    }
    bool to_standard_output = options.csv || (!options.html && !options.open);
    if (!outputs_spare_reports(outputs, to_standard_output, options.reports))
        return 2;

    ClassReport report;
    report.made = now();
    report.since = options.since;
    report.until = options.until;
    bool all_read = read_reports(options, report);
    if (report.pupils.empty()) {
        if (report.files.empty())
            words::nothing_read();
        else if (options.since || options.until)
            words::no_runs_between();
        else
            words::no_runs();
        return 1;
    }
    order_by_name(report.pupils);
    bool written = write_outputs(options, report, cached);
    return all_read && written ? 0 : 1;
}
