// The cost of one answer in the real program on the headless backend: the
// press, the alert with its Enter, the tallies, the cleared card and the next
// problem drawn. Prints the figures: the time on the wall clock and the time
// the thread spent on a processor, which a busy machine disturbs less. With
// "practice" the drill is the practice's: tables, within 10, fact families
// and missed problems brought back, with an answer log of a year of drills.
// With --accessibility a screen reader listens: every window's tree is built
// and handed over as it changes.

#include "drill/DrillState.h"
#include "drill/Generator.h"
#include "HeadlessProgram.h"
#include "services/Services.h"
#include "shell/Shell.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <time.h>
#include <vector>

namespace {


double thread_microseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

double percentile(std::vector<double> values, size_t per_hundred)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * per_hundred / 100)];
}

// Every choice of the practice on, and 250 drills of 40 answers in the
// answer log, one in five of them missed, for the drills before.
void choose_practice()
{
    std::ofstream("numbrio.ini") << "[Practice]\r\nTables=2,5,7,10\r\nWithin=10\r\nFamilies=1\r\nReview=1\r\n";
    std::ofstream log("numbrio-answers.csv");
    log << "run,problem,date,time,kind,first,second,answer,picked,right,milliseconds\n";
    for (int day = 0; day < 250; ++day) {
        char date[16];
        std::snprintf(date, sizeof date, "2025-%02d-%02d", 1 + day / 28 % 12, 1 + day % 28);
        for (int problem = 1; problem <= 40; ++problem) {
            int first = problem % 11;
            int second = (day + problem) % 10 + 1;
            bool right = (day + problem) % 5 != 0;
            log << date << "T09:00:00," << problem << ',' << date << ",09:" << 10 + problem << ":00,multiplication,"
                << first << ',' << second << ',' << first * second << ',' << first * second + (right ? 0 : 1) << ','
                << (right ? 1 : 0) << ",2500\n";
        }
    }
}

} // namespace

// Usage: numbrio_bench_answer [--accessibility] [ANSWERS [practice]], 2000
// and the ranges alone unless told.
int main(int argc, char** argv)
{
    bool listening = argc > 1 && std::string_view(argv[1]) == "--accessibility";
    if (listening) {
        --argc;
        ++argv;
    }
    const int ANSWERS = argc > 1 ? std::max(2, std::atoi(argv[1])) : 2000;
    HeadlessProgram program("numbrio-bench-answers");
    bool practice = argc > 2 && std::string(argv[2]) == "practice";
    if (practice)
        choose_practice();
    auto& backend = program.backend();
    backend.set_accessibility(listening);

    using Clock = std::chrono::steady_clock;
    std::vector<double> microseconds;
    std::vector<double> processor_microseconds;
    Clock::time_point pressed;
    double pressed_on_processor = 0;
    bool alert_open = false;
    int answered = 0;
    backend.set_idle_hook([&] {
        if (alert_open) {
            backend.press_key(platform::key::ENTER);
            alert_open = false;
            return;
        }
        if (answered > 0) {
            microseconds.push_back(std::chrono::duration<double, std::micro>(Clock::now() - pressed).count());
            processor_microseconds.push_back(thread_microseconds() - pressed_on_processor);
        }
        if (answered == ANSWERS) {
            W_TALLY = {}; // no summary and no report for the benchmark's run
            backend.press_key('Q', platform::key::WITH_ALT);
            return;
        }
        platform::Point centre = centre_of(UI_FINDCONTROL(static_cast<uint16_t>(102 + answered % 5)));
        pressed = Clock::now();
        pressed_on_processor = thread_microseconds();
        backend.click(centre.x, centre.y);
        alert_open = true;
        ++answered;
    });
    program.run(P_MAIN);
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("drill: %s\n", practice ? "the practice's, every choice on" : "the ranges'");
    std::printf("answers: %zu, %s\n", microseconds.size(),
        listening ? "a screen reader listening" : "no screen reader");
    if (listening)
        std::printf("trees handed over: %d\n", backend.trees_handed_over());
    std::printf("one answer, median: %.1f us\n", percentile(microseconds, 50));
    std::printf("one answer, 99th percentile: %.1f us\n", percentile(microseconds, 99));
    std::printf("one answer on the processor, median: %.1f us\n", percentile(processor_microseconds, 50));
    std::printf("one answer on the processor, slowest: %.1f us\n", percentile(processor_microseconds, 100));
    std::printf("peak resident memory: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
}
