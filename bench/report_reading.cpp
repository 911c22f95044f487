// Reading reports: numbrio-report itself, start to end, with its peak
// memory, on a report of 100,000 runs, on one of 200 MB and on a class of
// 25 pupils of 400 runs each; then the reader's library on the first and
// the last (best of five). Prints the figures.

#include "report/ReportFile.h"
#include "reportreader/Formats.h"
#include "reportreader/ReportBlocks.h"
#include "reportreader/ReportFiles.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Handed on to numbrio-report, which so runs in the bench's own environment.
extern char** environ;

namespace {

using namespace reportreader;

constexpr int RUNS = 100000;
constexpr int ROUNDS = 5;
constexpr uint64_t BIG_REPORT = 200'000'000;
constexpr int PUPILS = 25;
constexpr int PUPIL_RUNS = 400;

// KINDS and SIGNS share one index, so their order must match. The division sign is the single
// Latin-1 byte F7, not UTF-8.
const char* const KINDS[] = { "Addition: ", "Subtraction: ", "Multiplication: ", "Division: " };
const char* const SIGNS[] = { "+", "-", "x", "\xF7" };

// Blocks as the program writes them, a few missed problems in most, a run
// every so many minutes from the first of January 2000 on.
class Blocks {
public:
    // The same seed and spacing give the same bytes, so figures from different days are measured
    // on equal input.
    explicit Blocks(uint64_t seed, int minutes_apart)
        : m_state(seed)
        , m_minutes_apart(minutes_apart)
    {
    }

    void append(std::string& bytes)
    {
        // The run number is the clock. A month has 28 days here and a year 336, so every date
        // exists. With 7 minutes between runs, run 300 falls on minute 2100: day 1, hour 35 % 24 =
        // 11, minute 0, hence 2 January 2000 at 11:00. The seconds use the number already raised,
        // 301 * 7 % 60 = 7.
        int minute = m_run++ * m_minutes_apart;
        int day = minute / 1440;
        bytes += report::date_line(1 + day % 28, 1 + day / 28 % 12, 2000 + day / 336, minute / 60 % 24, minute % 60,
            m_run * 7 % 60);
        bytes += "\r\n";
        int missed[4];
        for (int kind = 0; kind < 4; ++kind) {
            int total = next(12);
            // At most three are missed and never more than were asked: a total of 2 gives 0 to 2,
            // a total of 11 gives 0 to 3. A total of 0 is kept away from next.
            missed[kind] = total ? next(std::min(total, 3) + 1) : 0;
            bytes += std::string(KINDS[kind]) + std::to_string(total) + " total, "
                + std::to_string(total - missed[kind]) + " correct.\r\n";
        }
        // The heading is written only when a miss follows it; a run without one ends after its
        // four totals.
        if (missed[0] + missed[1] + missed[2] + missed[3] > 0) {
            bytes += "\r\nThe following problems were missed:\r\n\r\n";
            for (int kind = 0; kind < 4; ++kind)
                for (int miss = 0; miss < missed[kind]; ++miss) {
                    // The draws follow one another in a fixed order, which the repeatable output
                    // depends on. Adding or moving a call to next changes everything generated
                    // after it.
                    int first = next(20), second = 1 + next(10);
                    bytes += "Answered " + std::to_string(next(40)) + " to " + std::to_string(first) + " "
                        + SIGNS[kind] + " " + std::to_string(second) + " = " + std::to_string(first + second)
                        + "\r\n";
                }
        }
        bytes += "\r\n";
    }

private:
    int next(int below)
    {
        // A linear congruential step that wraps at 64 bits by design. Its low bits repeat quickly,
        // so the top 31 are used, which also fit an int. The argument must be above 0, since it is
        // the divisor.
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>((m_state >> 33) % static_cast<uint64_t>(below));
    }

    uint64_t m_state;
    int m_minutes_apart;
    int m_run = 0;
};

// Runs of blocks into a file, a thousand at a time, so that the bench itself
// stays small beside the reader it measures.
size_t write_runs(const std::filesystem::path& file, Blocks blocks, uint64_t runs, uint64_t bytes_at_least = 0)
{
    std::ofstream out(file, std::ios::binary);
    std::string bytes;
    uint64_t written = 0, made = 0;
    // Both goals must be met. With runs given and no size, the count decides: 100,000 runs make
    // 100 batches, 400 make one short batch. With 0 runs and a size, writing stops at the first
    // block that reaches it, which is why the inner loop also counts the bytes not yet written.
    while (made < runs || written < bytes_at_least) {
        bytes.clear();
        for (int run = 0; run < 1000 && (made < runs || written + bytes.size() < bytes_at_least); ++run, ++made)
            blocks.append(bytes);
        out << bytes;
        written += bytes.size();
    }
    return made;
}

double best_milliseconds(const std::function<void()>& work)
{
    // Other work on the machine can only add time, so the least of the rounds is nearest the true
    // cost. The work is done ROUNDS times and must therefore stand repeating.
    double best = 1e30;
    for (int round = 0; round < ROUNDS; ++round) {
        auto start = std::chrono::steady_clock::now();
        work();
        std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        best = std::min(best, spent.count());
    }
    return best;
}

struct Measured {
    // Stays -1 when the program could not be started or was ended by a signal, so whole_programs
    // counts both as failures.
    int status = -1;
    double milliseconds = 0;
    double peak_mb = 0;
};

// numbrio-report with the arguments, its output thrown away.
Measured run_reader(std::vector<std::string> arguments)
{
    // The path goes in before the pointers are taken, because inserting moves the strings they
    // would point into. It serves as argv[0] too, and posix_spawn does not search the PATH for it.
    arguments.insert(arguments.begin(), NUMBRIO_REPORT_PATH);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only standard output is dropped; complaints on standard error still reach the terminal.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    Measured measured;
    auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        return measured;
    int status = 0;
    struct rusage usage {};
    // wait4 gives the usage of this one child, where getrusage would mix in the children before
    // it. Linux counts ru_maxrss in kilobytes, so 20480 becomes 20.0 MB.
    wait4(child, &status, 0, &usage);
    std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    posix_spawn_file_actions_destroy(&actions);
    measured.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    measured.milliseconds = spent.count();
    measured.peak_mb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return measured;
}

void print_measured(const char* what, const Measured& measured)
{
    std::printf("  %-34s %8.1f ms, peak %6.1f MB resident (exit status %d)\n", what, measured.milliseconds,
        measured.peak_mb, measured.status);
}

ClassReport read_class(const std::vector<std::string>& files, bool keep_rows)
{
    ClassReport report;
    for (const std::string& name : files) {
        ReadFailure failure;
        std::optional<int> descriptor = open_report(name, failure);
        // A file that does not open is left out, so the class has fewer pupils than names, which
        // class_of_25 notices by its count.
        if (!descriptor)
            continue;
        // The index is taken before the name is pushed, so it is the place the name is about to
        // get. Files and pupils grow together and stay in step.
        auto file = static_cast<uint32_t>(report.files.size());
        report.files.push_back(name);
        report.pupils.emplace_back(pupil_name_of(name), keep_rows);
        ReportLines lines(*descriptor);
        // The runs go straight to the pupil just added, and damage in a file is passed over
        // without a word.
        read_blocks(
            lines, [&](const Run& run) { report.pupils.back().add(run, file); }, [](const Damage&) {});
        close_report(name, *descriptor);
    }
    // A fixed time, so that the reports made from it do not change with the day of the bench.
    report.made = DateTime { 2026, 12, 25, 12, 0, 0 };
    return report;
}

bool hundred_thousand_runs(const std::filesystem::path& folder)
{
    std::filesystem::path file = folder / "numbrio.rpt";
    size_t runs = 0, text_size = 0, csv_size = 0, page_size = 0;
    // Reads the file that whole_programs wrote. The timed reading keeps no rows; the report for
    // the three outputs is read once more with rows kept, outside the timing.
    double reading = best_milliseconds([&] { runs = read_class({ file.string() }, false).pupils.front().runs(); });
    ClassReport report = read_class({ file.string() }, true);
    double text = best_milliseconds([&] { text_size = text_report(report, false).size(); });
    double csv = best_milliseconds([&] { csv_size = csv_report(report).size(); });
    double page = best_milliseconds([&] { page_size = html_report(report).size(); });
    std::printf("report of %zu runs, %.1f MB, in the library\n", runs,
        static_cast<double>(std::filesystem::file_size(file)) / 1e6);
    std::printf("  read and sum up:                   %8.1f ms\n", reading);
    std::printf("  text output:                       %8.1f ms (%.3f MB)\n", text, static_cast<double>(text_size) / 1e6);
    std::printf("  CSV output:                        %8.1f ms (%.1f MB)\n", csv, static_cast<double>(csv_size) / 1e6);
    std::printf("  HTML page:                         %8.1f ms (%.3f MB)\n", page, static_cast<double>(page_size) / 1e6);
    // A wrong count means the reader lost or invented runs, and the timings would then not be for
    // the work named.
    return runs == RUNS;
}

std::vector<std::string> class_files(const std::filesystem::path& folder)
{
    std::vector<std::string> files;
    // Only names the files, pupil1 to pupil25, each in a folder of its own. whole_programs creates
    // them and class_of_25 finds them again by the same names.
    for (int pupil = 0; pupil < PUPILS; ++pupil)
        files.push_back((folder / "class" / ("pupil" + std::to_string(pupil + 1)) / "numbrio.rpt").string());
    return files;
}

// The files first, and numbrio-report's own runs before the bench grows:
// a child's peak counts its parent's size at the fork.
bool whole_programs(const std::filesystem::path& folder)
{
    std::filesystem::path hundred = folder / "numbrio.rpt";
    std::filesystem::path big = folder / "big.rpt";
    write_runs(hundred, Blocks(12345, 7), RUNS);
    // No number of runs is asked for, so the size alone decides and the count comes back for the
    // printout.
    size_t big_runs = write_runs(big, Blocks(777, 3), 0, BIG_REPORT);
    std::vector<std::string> files = class_files(folder);
    for (int pupil = 0; pupil < PUPILS; ++pupil) {
        std::filesystem::create_directories(std::filesystem::path(files[pupil]).parent_path());
        // Each pupil has a seed and a spacing of its own, so no two files are alike. At 500
        // minutes apart, the first pupil's 400 runs stretch over about 138 days.
        write_runs(files[pupil], Blocks(1000 + static_cast<uint64_t>(pupil), 500 + pupil), PUPIL_RUNS);
    }
    std::printf("numbrio-report, start to end (peak resident memory of the process)\n");
    Measured text = run_reader({ hundred.string() });
    // The size here is fixed text, not measured; a change to RUNS, the seed or the block layout
    // calls for a new figure.
    print_measured("100,000 runs (33.8 MB), text:", text);
    std::printf("  report of %zu runs, %.1f MB:\n", big_runs, static_cast<double>(std::filesystem::file_size(big)) / 1e6);
    Measured big_text = run_reader({ big.string() });
    Measured big_page = run_reader({ "--html", (folder / "big.html").string(), big.string() });
    Measured big_rows = run_reader({ "--csv", big.string() });
    print_measured("text:", big_text);
    print_measured("--html:", big_page);
    print_measured("--csv:", big_rows);
    // The later steps do not read the big report, so its space is given back early.
    std::filesystem::remove(big);
    std::printf("  class of %d pupils, %d runs each:\n", PUPILS, PUPIL_RUNS);
    std::vector<std::string> arguments = { "--html", (folder / "class.html").string() };
    arguments.insert(arguments.end(), files.begin(), files.end());
    Measured page = run_reader(arguments);
    Measured class_text = run_reader(files);
    print_measured("--html:", page);
    print_measured("text:", class_text);
    return text.status == 0 && big_text.status == 0 && big_page.status == 0 && big_rows.status == 0
        && page.status == 0 && class_text.status == 0;
}

bool class_of_25(const std::filesystem::path& folder)
{
    std::vector<std::string> files = class_files(folder);
    size_t page_size = 0;
    // The result is thrown away, so the time includes freeing it. The report for the page is read
    // separately below.
    double reading = best_milliseconds([&] { read_class(files, false); });
    ClassReport report = read_class(files, false);
    double page = best_milliseconds([&] { page_size = html_report(report).size(); });
    std::printf("class of %d pupils, %d runs each, in the library\n", PUPILS, PUPIL_RUNS);
    std::printf("  read and sum up:                   %8.1f ms\n", reading);
    std::printf("  class page:                        %8.1f ms (%.3f MB)\n", page, static_cast<double>(page_size) / 1e6);
    return report.pupils.size() == PUPILS;
}

} // namespace

int main()
{
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "numbrio-bench-report";
    // Leftovers of a run that was kept or cut short are cleared first.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // This must come first: it writes the files the other two read, and it measures children while
    // the bench is still small.
    bool good = whole_programs(folder);
    // The call stands before the && so that it runs, and prints its figures, even after an earlier
    // part has failed.
    good = hundred_thousand_runs(folder) && good;
    good = class_of_25(folder) && good;
    // With this variable set to any value, even an empty one, the generated reports and pages stay
    // for a closer look.
    if (!std::getenv("NUMBRIO_BENCH_KEEP"))
        std::filesystem::remove_all(folder);
    return good ? 0 : 1;
}
