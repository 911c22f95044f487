#include "platform/system/AtomicFile.h"
#include "platform/system/Catalogue.h"
#include "reportreader/DefaultReport.h"
#include "reportreader/Formats.h"
#include "reportreader/PageOpener.h"
#include "reportreader/ReaderOptions.h"
#include "reportreader/ReaderWords.h"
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
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// numbrio-report: the runs of a class's report files, pupil by pupil: per
// kind the first and the latest accuracy and the facts missed most often;
// or rows for a spreadsheet; or one page for a browser.

namespace {

using namespace reportreader;
namespace words = reportreader::reader_words;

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
    bool emptied = false;
    if (to_standard_output && fstat(STDOUT_FILENO, &status) == 0 && S_ISREG(status.st_mode)) {
        written.push_back({ words::standard_output(), FileIdentity { status.st_dev, status.st_ino } });
        // A shell's > empties the file before the program starts; >> and <> do not.
        emptied = status.st_size == 0 && (fcntl(STDOUT_FILENO, F_GETFL) & O_APPEND) == 0;
    }
    for (const auto& [output, identity] : written) {
        if (!identity)
            continue;
        for (const Report& report : reports) {
            if (identity_of(report.file) != identity)
                continue;
            if (emptied && output == words::standard_output())
                words::emptied_by_the_shell(shown(report.file));
            else
                words::would_replace(shown(output), shown(report.file));
            return false;
        }
    }
    return true;
}

// The runs of every report, gathered pupil by pupil; false when a report
// could not be read whole. A file named twice, or under another name
// through a link, is read once, so that no run counts twice.
bool read_reports(const Options& options, ClassReport& report)
{
    bool all_read = true;
    std::map<std::string, size_t> pupil_of_name;
    std::vector<FileIdentity> read;
    for (const Report& named : options.reports) {
        ReadFailure failure;
        std::optional<int> descriptor = open_report(named.file, failure);
        if (!descriptor) {
            words::cannot_read(shown(named.file), failure.why);
            report.tried.push_back({ full_name(named.file), failure });
            all_read = false;
            continue;
        }
        if (std::optional<FileIdentity> identity = identity_of(*descriptor)) {
            if (std::find(read.begin(), read.end(), *identity) != read.end()) {
                close_report(named.file, *descriptor);
                continue;
            }
            read.push_back(*identity);
        }
        report.tried.push_back({ full_name(named.file), std::nullopt });
        auto file = static_cast<uint32_t>(report.files.size());
        report.files.push_back(named.file);
        std::string name = !named.pupil.empty() ? named.pupil
            : named.file == "-"                 ? words::standard_input(options.csv)
                                                : pupil_name_of(named.file);
        auto [entry, made] = pupil_of_name.try_emplace(name, report.pupils.size());
        if (made)
            report.pupils.emplace_back(name, options.csv);
        Pupil& pupil = report.pupils[entry->second];
        PassedOver passed;
        passed.file = named.file;
        ReportLines lines(*descriptor);
        read_blocks(
            lines,
            [&](const Run& run) {
                if ((options.since && run.when.key() < options.since->key())
                    || (options.until && run.when.key() > options.until->key()))
                    return;
                // A run of a day still to come would stand as today's.
                if (run.when.day_number() > report.made.day_number())
                    passed.add_later(run);
                else
                    pupil.add(run, file);
            },
            [&](const Damage& damage) {
                words::damaged(shown(named.file), damage.line, damage.reason);
                passed.add(damage);
            });
        if (passed.later_runs > 0)
            words::say(later_runs_line(passed, isatty(STDERR_FILENO) != 0));
        if (!passed.damage.empty() || passed.later_runs > 0)
            report.passed_over.push_back(std::move(passed));
        if (lines.error()) {
            words::cannot_read(shown(named.file), std::strerror(lines.error()));
            report.tried.back().failure = ReadFailure { std::strerror(lines.error()) };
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

// Writes what was asked for; false when something could not be written.
bool write_outputs(const Options& options, const ClassReport& report, const std::optional<std::string>& cached)
{
    bool written = true;
    std::string page;
    if (options.html || options.open)
        page = html_report(report);
    if (page_to_standard_output(options)) {
        written = write_out(page);
    } else if (options.html && !platform::replace_file(*options.html, page)) {
        int error = errno;
        words::cannot_write(shown(*options.html), error);
        written = false;
    }
    if (options.open) {
        if (!platform::replace_file(*cached, page)) {
            int error = errno;
            words::cannot_write(shown(*cached), error);
            written = false;
        } else if (!show_in_browser(*cached, shown(*cached))) {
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

// Started from the desktop there is no terminal to read the message on:
// the browser shows why there is nothing, and where the runs would come from.
void show_no_runs(const ClassReport& report, NoRuns why, const std::string& cached)
{
    std::string page = no_runs_page(report, why, full_name(default_report()));
    if (!platform::replace_file(cached, page)) {
        int error = errno;
        words::cannot_write(shown(cached), error);
        return;
    }
    show_in_browser(cached, shown(cached));
}

} // namespace

int main(int argc, char** argv)
{
    // The messages and the way days and shares are written follow the
    // locale; the rows for a spreadsheet stay as they are in any language.
    platform::open_catalogues(platform::catalogue_folder(argv[0]));
    take_reader_conventions();
    Options options;
    if (std::optional<int> code = parse_arguments(argc, argv, options))
        return *code;
    if (options.reports.empty())
        options.reports.push_back({ default_report(), "" });

    std::vector<std::string> outputs;
    if (options.html && !page_to_standard_output(options))
        outputs.push_back(*options.html);
    std::optional<std::string> cached;
    if (options.open) {
        if (!(cached = cached_page())) {
            words::no_cache_folder();
            return 1;
        }
        outputs.push_back(*cached);
    }
    bool to_standard_output = options.csv || page_to_standard_output(options) || (!options.html && !options.open);
    if (!outputs_spare_reports(outputs, to_standard_output, options.reports))
        return 2;

    ClassReport report;
    report.made = now();
    report.since = options.since;
    report.until = options.until;
    bool all_read = read_reports(options, report);
    if (report.pupils.empty()) {
        NoRuns why = report.files.empty()    ? NoRuns::NothingRead
            : options.since || options.until ? NoRuns::NoneBetween
                                             : NoRuns::NoneHeld;
        words::no_runs(why);
        if (options.open)
            show_no_runs(report, why, *cached);
        return 1;
    }
    order_by_name(report.pupils);
    bool written = write_outputs(options, report, cached);
    return all_read && written ? 0 : 1;
}
