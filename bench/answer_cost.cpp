// The cost of one answer in the real program on the headless backend: the
// press, the alert with its Enter, the tallies, the cleared card and the next
// problem drawn. Prints the figures; the clock is the process's own.

#include "drill/DrillState.h"
#include "drill/Generator.h"
#include "platform/Api.h"
#include "platform/Desktop.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "services/Services.h"
#include "shell/Shell.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sys/resource.h>
#include <vector>

namespace {

struct Ended {};

constexpr int ANSWERS = 2000;

platform::Point centre_of(platform::Handle window)
{
    platform::Rect rect = platform::window_rect(window);
    return { rect.left + rect.width() / 2, rect.top + rect.height() / 2 };
}

} // namespace

int main()
{
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "numbrio-bench-answers";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);

    platform::Desktop desktop(std::make_unique<platform::HeadlessBackend>());
    desktop.set_exit_hook([](int) { throw Ended {}; });
    auto& backend = static_cast<platform::HeadlessBackend&>(desktop.backend());
    UI_STARTSERVICES();

    using Clock = std::chrono::steady_clock;
    std::vector<double> microseconds;
    Clock::time_point pressed;
    bool alert_open = false;
    int answered = 0;
    backend.set_idle_hook([&] {
        if (alert_open) {
            backend.press_key(platform::key::ENTER);
            alert_open = false;
            return;
        }
        if (answered > 0)
            microseconds.push_back(std::chrono::duration<double, std::micro>(Clock::now() - pressed).count());
        if (answered == ANSWERS) {
            W_TALLY = {}; // no summary and no report for the benchmark's run
            backend.press_key('Q', platform::key::WITH_ALT);
            return;
        }
        platform::Point centre = centre_of(UI_FINDCONTROL(static_cast<uint16_t>(102 + answered % 5)));
        pressed = Clock::now();
        backend.click(centre.x, centre.y);
        alert_open = true;
        ++answered;
    });
    try {
        P_MAIN();
    } catch (const Ended&) {
    }
    std::sort(microseconds.begin(), microseconds.end());
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("answers: %zu\n", microseconds.size());
    std::printf("one answer, median: %.1f us\n", microseconds[microseconds.size() / 2]);
    std::printf("one answer, 99th percentile: %.1f us\n", microseconds[microseconds.size() * 99 / 100]);
    std::printf("peak resident memory: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    std::filesystem::current_path(folder.parent_path());
    std::filesystem::remove_all(folder);
}
