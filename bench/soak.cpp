// A long run of the whole program on the headless backend: 40,000 answers,
// right and wrong mixed (or, with --all-wrong, every one wrong), every kind
// of problem; every 1,000 answers the configure window is opened, a range
// changed and saved, and About and Help are shown. Prints resident memory,
// live handles and open files at the start, after 2,000 answers and at the
// end, the bytes the missed list holds, and the time per answer, over the
// whole run and over its first and last 2,000 answers. Memory that grows by
// more than the missed list does is a leak; a last stretch slower than the
// first is work that grows with the run.

#include "config/Settings.h"
#include "drill/DrillState.h"
#include "drill/Generator.h"
#include "HeadlessProgram.h"
#include "platform/window/Platform.h"
#include "services/Services.h"
#include "shell/Shell.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <malloc.h>
#include <unistd.h>
#include <vector>

namespace {

int ANSWERS = 40000; // another count may be given on the command line
bool ALL_WRONG = false;
constexpr int CONFIGURE_EVERY = 1000;
constexpr size_t STRETCH = 2000;

using Clock = std::chrono::steady_clock;

struct Sample {
    const char* when;
    double resident_mb;
    size_t handles;
    int open_files;
    size_t missed_bytes;
    size_t heap_bytes;
};

double resident_mb()
{
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

int open_files()
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count - 1; // the folder being listed
}

// The heap the missed list takes: its array and each entry's own buffer
// (short entries live inside the array), as the allocator counts them, each
// chunk with its header.
size_t chunk_bytes(const void* block) { return malloc_usable_size(const_cast<void*>(block)) + sizeof(size_t); }

size_t missed_bytes()
{
    size_t bytes = X_MISS.empty() ? 0 : chunk_bytes(X_MISS.data());
    for (const std::string& entry : X_MISS)
        bytes += entry.capacity() > 15 ? chunk_bytes(entry.data()) : 0;
    return bytes;
}

size_t heap_in_use() { return mallinfo2().uordblks; }

// The headless backend keeps every beep for the tests; that list is no part
// of the program.
size_t beep_list_bytes(const platform::HeadlessBackend& backend)
{
    return backend.beeps().capacity() ? chunk_bytes(backend.beeps().data()) : 0;
}

Sample sample(const char* when, const platform::HeadlessBackend& backend)
{
    return { when, resident_mb(), platform::Platform::current().handles().size(), open_files(), missed_bytes(),
        heap_in_use() - beep_list_bytes(backend) };
}

class Soak {
public:
    explicit Soak(platform::HeadlessBackend& backend)
        : m_backend(backend)
    {
        // Its own record must not grow during the run it measures.
        microseconds.reserve(static_cast<size_t>(ANSWERS));
    }

    void next()
    {
        if (m_steps.empty())
            plan();
        auto step = std::move(m_steps.front());
        m_steps.pop_front();
        step();
    }

    std::vector<Sample> samples;
    std::vector<double> microseconds;

private:
    void click_control(uint16_t id)
    {
        platform::Point centre = centre_of(UI_FINDCONTROL(id));
        m_backend.click(centre.x, centre.y);
    }
    void key(uint16_t code, int64_t modifiers = 0) { m_backend.press_key(code, modifiers); }
    void then(std::function<void()> step) { m_steps.push_back(std::move(step)); }

    void plan()
    {
        if (m_answered == 0 && samples.empty())
            samples.push_back(sample("start", m_backend));
        if (m_answered == 2000 && samples.size() == 1)
            samples.push_back(sample("after 2,000", m_backend));
        if (m_answered == ANSWERS) {
            samples.push_back(sample("end", m_backend));
            then([this] { key('Q', platform::key::WITH_ALT); });
            then([this] { key(platform::key::ENTER); }); // the summary; then the report is written
            return;
        }
        if (m_answered > 0 && m_answered % CONFIGURE_EVERY == 0 && m_configured < m_answered)
            plan_configure();
        plan_answer();
    }

    void plan_answer()
    {
        then([this] {
            // Two right answers, then one wrong, so that the missed list grows too.
            bool right = !ALL_WRONG && m_answered % 3 != 2;
            int place = 0;
            while (place < 4 && (W_GUESS[place] == W_ANSWER) != right)
                ++place;
            m_pressed = Clock::now();
            click_control(static_cast<uint16_t>(102 + place));
        });
        then([this] { key(platform::key::ENTER); });
        then([this] {
            microseconds.push_back(std::chrono::duration<double, std::micro>(Clock::now() - m_pressed).count());
            ++m_answered;
            plan();
            next();
        });
    }

    void type_into(uint16_t id, const std::string& text)
    {
        then([this, id, text] {
            click_control(id);
            key('A', platform::key::WITH_CONTROL);
            m_backend.type_text(text);
        });
    }

    void plan_configure()
    {
        m_configured = m_answered;
        int round = m_answered / CONFIGURE_EVERY;
        uint16_t kind = static_cast<uint16_t>(201 + round % 4);
        then([this] { key('C', platform::key::WITH_ALT); });
        then([this, kind] { click_control(kind); });
        type_into(209, std::to_string(1 + round % 5));
        type_into(210, std::to_string(9 + round % 7));
        then([this] { click_control(211); }); // Save
        then([this] { click_control(208); }); // Help of the configure window
        then([this] { key(platform::key::ENTER); });
        then([this] { click_control(207); }); // OK
        then([this] { key('A', platform::key::WITH_ALT); }); // About
        then([this] { key(platform::key::ENTER); });
        then([this] { key('H', platform::key::WITH_ALT); }); // Help
        then([this] { key(platform::key::ENTER); });
    }

    platform::HeadlessBackend& m_backend;
    std::deque<std::function<void()>> m_steps;
    int m_answered = 0;
    int m_configured = 0;
    Clock::time_point m_pressed;
};

struct Times {
    double mean;
    double median;
    double percentile_99;
};

Times times_of(std::vector<double> times)
{
    if (times.empty())
        return {};
    std::sort(times.begin(), times.end());
    double total = 0;
    for (double time : times)
        total += time;
    return { total / static_cast<double>(times.size()), times[times.size() / 2], times[times.size() * 99 / 100] };
}

void print_times(const char* stretch, const std::vector<double>& times, size_t from, size_t count)
{
    if (from + count > times.size())
        return;
    auto first = times.begin() + static_cast<std::ptrdiff_t>(from);
    Times figures = times_of(std::vector<double>(first, first + static_cast<std::ptrdiff_t>(count)));
    std::printf("%-16s %6zu answers: mean %7.1f us, median %7.1f us, 99th percentile %7.1f us\n", stretch, count,
        figures.mean, figures.median, figures.percentile_99);
}

} // namespace

int main(int argc, char** argv)
{
    for (int argument = 1; argument < argc; ++argument) {
        if (std::string(argv[argument]) == "--all-wrong")
            ALL_WRONG = true;
        else
            ANSWERS = std::max(2001, std::atoi(argv[argument]));
    }
    int code = -1;
    {
        HeadlessProgram program("numbrio-soak-" + std::to_string(getpid()));
        std::filesystem::path folder = program.folder();
        std::filesystem::create_directories(folder / "config");
        setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        auto& backend = program.backend();
        Soak soak(backend);
        backend.set_idle_hook([&] { soak.next(); });
        auto started = Clock::now();
        code = program.run(P_MAIN);
        double seconds = std::chrono::duration<double>(Clock::now() - started).count();

        std::printf("%-12s %12s %8s %11s %13s %13s\n", "", "resident MB", "handles", "open files", "heap in use*",
            "missed list");
        for (const Sample& at : soak.samples)
            std::printf("%-12s %12.1f %8zu %11d %10.1f KB %10.1f KB\n", at.when, at.resident_mb, at.handles,
                at.open_files, static_cast<double>(at.heap_bytes) / 1024.0, static_cast<double>(at.missed_bytes) / 1024.0);
        if (soak.samples.size() == 3) {
            const Sample& early = soak.samples[1];
            const Sample& end = soak.samples[2];
            auto kilobytes = [](size_t later, size_t earlier) {
                return (static_cast<double>(later) - static_cast<double>(earlier)) / 1024.0;
            };
            std::printf("from 2,000 to the end: heap %+.1f KB, missed list %+.1f KB, the rest %+.1f KB; "
                        "resident %+.2f MB\n",
                kilobytes(end.heap_bytes, early.heap_bytes), kilobytes(end.missed_bytes, early.missed_bytes),
                kilobytes(end.heap_bytes, early.heap_bytes) - kilobytes(end.missed_bytes, early.missed_bytes),
                end.resident_mb - early.resident_mb);
        }
        std::printf("* without the headless backend's list of beeps\n");
        const std::vector<double>& times = soak.microseconds;
        std::printf("time per answer (%s):\n", ALL_WRONG ? "every answer wrong" : "two right, one wrong");
        print_times("whole run", times, 0, times.size());
        print_times("first answers", times, 0, STRETCH);
        print_times("last answers", times, times.size() - std::min(times.size(), STRETCH), STRETCH);
        std::printf("whole run: %.1f s; exit code %d; report %ju bytes; settings saved %s\n", seconds, code,
            static_cast<uintmax_t>(std::filesystem::exists("numbrio.rpt") ? std::filesystem::file_size("numbrio.rpt") : 0),
            std::filesystem::exists(folder / "config" / "numbrio" / "numbrio.ini") ? "yes" : "no");
    }
    return code == 0 ? 0 : 1;
}
