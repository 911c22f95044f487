// Numbrio measured as users run it, beside the floor (the libraries alone)
// and, where they are installed, two peer programs, all on one private X
// server, without and with a window manager. Prints one table.
//
// Usage: numbrio_bench_desktop [--starts N] [--peer-starts N] [--idle-seconds N]
//                              [--answers N] [--no-peers] [--modes bare|wm|both]
//                              [--cold-font-cache] [--program NAME PATH]...
//
// --program adds another build of Numbrio (one linked with the static C++
// runtime, say), measured as Numbrio is but for the answers.
// --cold-font-cache starts every program without a fontconfig cache.
//
// Sections: options; running the programs; the table; main.

#include "Measures.h"
#include "Processes.h"
#include "Screen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace bench;

namespace {

// ---- Options ---------------------------------------------------------------

struct Options {
    // The odd defaults give a true middle value: median() sorts and takes element size / 2, the
    // fourth of 7 and the second of 3. With an even count it takes the upper of the two in the
    // middle.
    int starts = 7;
    int peer_starts = 3;
    int idle_seconds = 10;
    int answers = 1000;
    bool peers = true;
    bool cold_font_cache = false;
    // One entry for each pass of main's loop, in this order: false is the bare server, true the
    // one with a window manager.
    std::vector<bool> window_managers { false, true };
    std::vector<std::pair<std::string, std::string>> builds; // more builds of Numbrio: name, path
};

// Gives false at the first argument it can't take. The options before it are already stored by
// then, so the caller has to drop the whole set, as main does by leaving with 2.
bool parse_options(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        // Points at the field that a numeric option sets, so that one branch below reads the value
        // for all four; null means the argument is something else.
        int* number = argument == "--starts" ? &options.starts
            : argument == "--peer-starts"    ? &options.peer_starts
            : argument == "--idle-seconds"   ? &options.idle_seconds
            : argument == "--answers"        ? &options.answers
                                             : nullptr;
        if (number) {
            // The bound is tested before ++i steps onto the value, so an option at the end of the
            // line is refused rather than read past argv. atoi gives 0 for text that is no number,
            // which the test for <= 0 refuses along with zero and negative counts.
            if (i + 1 >= argc || (*number = std::atoi(argv[++i])) <= 0)
                return false;
        } else if (argument == "--program" && i + 2 < argc) {
            // Reached with both NAME and PATH present; with fewer, the argument matches no branch
            // and ends in the refusal at the bottom.
            options.builds.emplace_back(argv[i + 1], argv[i + 2]);
            i += 2;
        } else if (argument == "--no-peers") {
            options.peers = false;
        } else if (argument == "--cold-font-cache") {
            options.cold_font_cache = true;
        } else if (argument == "--modes" && i + 1 < argc) {
            std::string modes = argv[++i];
            if (modes == "bare")
                options.window_managers = { false };
            else if (modes == "wm")
                options.window_managers = { true };
            else if (modes != "both")
                return false;
        } else {
            return false;
        }
    }
    return true;
}

// ---- Running the programs --------------------------------------------------

struct Row {
    std::string name;
    // Empty when no start succeeded, which the table shows as a dash.
    std::optional<double> start;   // median, milliseconds
    // Turns false as soon as one of the counted starts was not settled, and then marks the start
    // figure with ~.
    bool settled = true;
    int starts = 0;
    // Empty when the run that follows the timed starts did not come up.
    std::optional<RestFigures> rest;
    std::optional<AnswerFigures> answers;
};

// Gives the programs in the order of the table's rows. The last value of an entry is has_card: it
// chooses how a start is recognised and which of the two start counts applies.
std::vector<Program> programs(const Options& options)
{
    std::vector<Program> list { { "numbrio", { NUMBRIO_PROGRAM_PATH }, true },
        { "floor", { NUMBRIO_FLOOR_PATH }, true } };
    // Inserting before the last entry keeps the floor below the builds, in the order they were
    // given: numbrio, A, B, floor. This has to come before the peers are added, while the floor is
    // still last.
    for (const auto& [name, path] : options.builds)
        list.insert(list.end() - 1, { name, { path }, true });
    if (!options.peers)
        return list;
    // An empty path means the peer was not found; it then gets no row, and the ratios do without
    // it.
    if (std::string path = find_program("tuxmath"); !path.empty())
        list.push_back({ "tuxmath", { path, "--windowed", "--nosound" }, false });
    if (std::string path = find_program("gcompris-qt"); !path.empty())
        list.push_back({ "gcompris-qt", { path }, false });
    return list;
}

// Times the starts, each in a process of its own, then starts the program once more for the
// figures at rest and, for Numbrio, the answers. What fails stays empty in the row and doesn't
// stop the benchmark.
Row measure(Screen& screen, const Program& program, const Options& options)
{
    Row row;
    row.name = program.name;
    std::vector<double> starts;
    int count = program.has_card ? options.starts : options.peer_starts;
    for (int i = 0; i < count; ++i) {
        // A failed start is left out of the median instead of counting as zero, so the median may
        // rest on fewer starts than were asked for.
        if (auto start = measure_start(screen, program)) {
            starts.push_back(start->milliseconds);
            row.settled = row.settled && start->settled;
        }
    }
    row.starts = static_cast<int>(starts.size());
    if (!starts.empty())
        row.start = median(starts);
    auto running = start_and_wait(screen, program);
    if (!running)
        return row;
    // Long enough for what a start leaves to finish: fonts, caches, the
    // sound device that the beeper opens and lets go.
    sleep_milliseconds(3000);
    // Rest is measured before the answers, so that their work and the memory they leave behind
    // stay out of these figures.
    row.rest = measure_rest(*running, options.idle_seconds);
    // The name decides here, not has_card, which is true for the floor and the added builds as
    // well.
    if (program.name == "numbrio")
        row.answers = measure_answers(screen, *running, options.answers);
    running->child->stop();
    return row;
}

// ---- The table ----------------------------------------------------------------

std::string figure(std::optional<double> value, const char* format)
{
    if (!value)
        return "-";
    // A figure longer than 31 characters is cut off by snprintf, not written past the end.
    char text[32];
    std::snprintf(text, sizeof text, format, *value);
    return text;
}

void print_rows(const std::vector<Row>& rows)
{
    // The column widths here and in the row format below have to stay the same, or the headings no
    // longer stand over their figures.
    std::printf("%-15s %9s %7s %7s %7s %9s %9s %9s %9s %9s\n", "program", "start ms", "RSS MB", "PSS MB", "USS MB",
        "RSS 1000", "idle %", "wakeup/s", "alert ms", "next ms");
    for (const Row& row : rows) {
        std::optional<double> after, alert, next;
        // When no alert was timed, median() would give 0 and the table would show a perfect time;
        // skipping the block leaves dashes instead.
        if (row.answers && !row.answers->to_alert.empty()) {
            after = row.answers->resident_megabytes;
            alert = median(row.answers->to_alert);
            next = median(row.answers->to_next_problem);
        }
        std::string start = figure(row.start, "%.1f") + (row.settled ? "" : "~");
        // Takes a pointer to a member, so that one lambda serves the three memory columns; without
        // figures at rest it gives the dash.
        auto rest = [&](double RestFigures::*field) {
            return figure(row.rest ? std::optional(*row.rest.*field) : std::nullopt, "%.2f");
        };
        // The strings made in these arguments live until the whole printf statement ends, so their
        // c_str() pointers hold while it prints.
        std::printf("%-15s %9s %7s %7s %7s %9s %9s %9s %9s %9s\n", row.name.c_str(), start.c_str(),
            rest(&RestFigures::resident_megabytes).c_str(), rest(&RestFigures::proportional_megabytes).c_str(),
            rest(&RestFigures::private_megabytes).c_str(), figure(after, "%.1f").c_str(),
            figure(row.rest ? std::optional(row.rest->processor_percent) : std::nullopt, "%.3f").c_str(),
            figure(row.rest ? std::optional(row.rest->wakeups_per_second) : std::nullopt, "%.1f").c_str(),
            figure(alert, "%.2f").c_str(), figure(next, "%.2f").c_str());
    }
}

// The caller decides met, and target is merely the text shown beside it: a changed limit has to be
// changed in both places.
void print_target(const char* name, std::optional<double> value, const char* unit, bool met, const char* target)
{
    // A missing figure shows a dash and no missed mark, although met is false for it in the
    // callers' tests.
    if (!value) {
        std::printf("  %-34s %10s       (target %s)\n", name, "-", target);
        return;
    }
    std::printf("  %-34s %10.3f %-4s (target %s)%s\n", name, *value, unit, target, met ? "" : "  ** missed **");
}

void print_ratios(const std::vector<Row>& rows)
{
    // Points into rows, which must not grow or move while the map is in use. If two rows share a
    // name, the later one is found.
    std::map<std::string, const Row*> by_name;
    for (const Row& row : rows)
        by_name[row.name] = &row;
    // Looking up an absent name stores and gives a null pointer. These two are used without a test
    // because programs() puts both in every list; the peers below are tested.
    const Row* numbrio = by_name["numbrio"];
    const Row* floor = by_name["floor"];
    // Gives nothing when either side is missing or the divisor is not above zero, so no infinite
    // ratio reaches the table.
    auto ratio = [](std::optional<double> over, std::optional<double> under) -> std::optional<double> {
        if (!over || !under || *under <= 0)
            return std::nullopt;
        return *over / *under;
    };
    auto start = ratio(numbrio->start, floor->start);
    print_target("start-up, numbrio / floor", start, "x", start && *start <= 1.0, "<= 1.0");
    // The smallest start among the peers that have one, or nothing. With peers at 900 and 2400 ms
    // and Numbrio at 25 ms, the ratio is 900 / 25 = 36, which meets the target of 30.
    std::optional<double> peer;
    for (const char* name : { "tuxmath", "gcompris-qt" })
        if (by_name[name] && by_name[name]->start)
            peer = peer ? std::min(*peer, *by_name[name]->start) : *by_name[name]->start;
    // The other way round than the ratios to the floor: here a larger figure is the better one.
    auto sooner = ratio(peer, numbrio->start);
    print_target("start-up, faster peer / numbrio", sooner, "x", sooner && *sooner >= 30, ">= 30");
    auto memory = ratio(numbrio->rest ? std::optional(numbrio->rest->resident_megabytes) : std::nullopt,
        floor->rest ? std::optional(floor->rest->resident_megabytes) : std::nullopt);
    print_target("resident memory, numbrio / floor", memory, "x", memory && *memory <= 1.1, "<= 1.1");
    if (numbrio->rest) {
        // An exact test for zero works, since the rate is a difference of whole counts divided by
        // the time: no switch gives exactly 0, while a single one in 10 seconds gives 0.1 and
        // misses.
        print_target("idle wake-ups", numbrio->rest->wakeups_per_second, "/s", numbrio->rest->wakeups_per_second == 0,
            "0 /s");
        // Over the default 10 seconds, 0.05 % is 5 ms of processor time for the whole program.
        print_target("idle processor", numbrio->rest->processor_percent, "%", numbrio->rest->processor_percent < 0.05,
            "< 0.05 %");
    }
    if (numbrio->answers && !numbrio->answers->to_alert.empty()) {
        double alert = median(numbrio->answers->to_alert);
        print_target("click to alert", alert, "ms", alert <= 8.7 / 3, "<= 2.9 ms, a third of 8.7 ms");
    }
}

// What showing an already made window of the alert's size costs on this
// screen, from the request to its first frame: the floor under a click to
// an alert, since the desktop shows each alert in a window it maps anew.
std::optional<double> map_floor(const Screen& screen)
{
    // Needs the environment for its DISPLAY, so that the window is shown on the screen being
    // measured.
    Child floor({ NUMBRIO_FLOOR_MAP_PATH, "100" }, program_environment(screen));
    const std::string prefix = "map to first frame, median: ";
    // Passes over other lines until one begins with the prefix; atof then reads the number after
    // it and stops at the unit. When read_line gives nothing more, the figure is missing.
    while (auto line = floor.read_line(60000))
        if (line->rfind(prefix, 0) == 0)
            return std::atof(line->c_str() + prefix.size());
    return std::nullopt;
}

// The headless benchmark's figure, from its own output.
std::optional<double> answer_milliseconds(const char* label)
{
    // Runs the whole benchmark anew at each call, so two labels give figures from two separate
    // runs. The label has to match the text that answer_cost.cpp prints, up to the space before
    // the number. Its figures are in microseconds: "one answer, median: 150.0 us" gives 0.15.
    Child answers({ NUMBRIO_ANSWER_BENCH_PATH, "1000" });
    while (auto line = answers.read_line(120000)) {
        std::string prefix = label;
        if (line->rfind(prefix, 0) == 0)
            return std::atof(line->c_str() + prefix.size()) / 1000.0;
    }
    return std::nullopt;
}

} // namespace

// ---- Main ---------------------------------------------------------------------

int main(int argc, char** argv)
{
    Options options;
    if (!parse_options(argc, argv, options)) {
        std::fprintf(stderr,
            "usage: %s [--starts N] [--peer-starts N] [--idle-seconds N] [--answers N] [--no-peers] "
            "[--modes bare|wm|both] [--cold-font-cache] [--program NAME PATH]...\n",
            argv[0]);
        return 2;
    }
    // Each block shows as soon as it is measured, even into a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Has to come before the first program starts, because program_environment() passes the
    // fontconfig file on only once its name is set.
    if (options.cold_font_cache) {
        use_cold_font_cache();
        std::printf("Without a fontconfig cache: every start reads every installed face.\n");
    }
    std::vector<Program> list = programs(options);
    // The 3 s of waiting before the rest and the 3 passed as the last argument repeat the sleep in
    // measure() and STILL_MILLISECONDS in Measures.cpp; they have to be changed together.
    std::printf("Numbrio under Xvfb 1024x768x24: medians of %d starts (%d for peers); rest over %d s after 3 s;\n"
                "%d answers by click and Return. A start is exec to the first frame that shows the problem card\n"
                "(the floor: its block where the problem stands; a peer: the last change of a tenth of its window\n"
                "or more before %d s without one, ~ when none came). Wake-ups: voluntary context switches of all\n"
                "threads. RSS, PSS (shared pages divided among the processes that map them) and USS (pages of\n"
                "its own) at rest, from /proc/PID/smaps_rollup; RSS 1000: after the answers. Alert: click to\n"
                "the alert on the screen; next: Return to the next problem on the screen.\n",
        options.starts, options.peer_starts, options.idle_seconds, options.answers, 3);
    for (bool window_manager : options.window_managers) {
        // Without a screen the benchmark ends with 1; the blocks of an earlier pass are already
        // printed.
        auto screen = Screen::open(window_manager);
        if (!screen)
            return 1;
        // Filled completely before anything is printed, since the ratios compare rows with one
        // another.
        std::vector<Row> rows;
        for (const Program& program : list)
            rows.push_back(measure(*screen, program, options));
        std::printf("\n== %s ==\n", window_manager ? "openbox" : "no window manager");
        print_rows(rows);
        print_ratios(rows);
        auto map = map_floor(*screen);
        std::printf("  %-34s %10s ms\n", "showing a made window, floor", figure(map, "%.3f").c_str());
    }
    // Outside the loop, because the headless backend uses none of the screens: its figures are the
    // same question in either mode.
    auto answer = answer_milliseconds("one answer, median: ");
    auto on_processor = answer_milliseconds("one answer on the processor, median: ");
    std::printf("\n== headless ==\n");
    print_target("one answer, wall clock", answer, "ms", answer && *answer < 0.2, "< 0.2 ms");
    print_target("one answer, on the processor", on_processor, "ms", on_processor && *on_processor < 0.2, "< 0.2 ms");
    // Missed targets are marked in the output and don't change the exit code.
    return 0;
}
