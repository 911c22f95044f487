#include "Measures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <system_error>
#include <unistd.h>

namespace bench {

namespace {

constexpr uint32_t BLACK = 0x000000;
constexpr uint32_t CARD_GREY = 0xC0C0C0;
// The card in the main window's outer coordinates: the inner area starts
// below the caption and the menu bar, the card two pixels into it.
constexpr Screen::Place CARD { 3, 43, 253, 148 };
constexpr int START_TIMEOUT_MILLISECONDS = 60000;
constexpr int STILL_MILLISECONDS = 3000;

bool shows_problem(const Screen::Image& card)
{
    return card.count(BLACK) >= 100 && card.count(CARD_GREY) * 4 >= card.pixels.size();
}

bool is_drawn(const Screen::Image& image)
{
    return std::any_of(image.pixels.begin(), image.pixels.end(), [&](uint32_t pixel) { return pixel != image.pixels[0]; });
}

// Polls until found() gives true or the time is up; gives when it did.
std::optional<long long> poll_until(const std::function<bool()>& found, int timeout_milliseconds, int pause_microseconds)
{
    long long deadline = now_nanoseconds() + static_cast<long long>(timeout_milliseconds) * 1000000;
    while (now_nanoseconds() < deadline) {
        if (found())
            return now_nanoseconds();
        if (pause_microseconds > 0)
            usleep(static_cast<useconds_t>(pause_microseconds));
    }
    return std::nullopt;
}

// An alert's own face, grey with black text, rather than an empty window
// that the window manager has just mapped and the program not drawn yet.
bool shows_alert_face(const Screen::Image& image)
{
    return image.count(BLACK) >= 50 && image.count(CARD_GREY) * 2 >= image.pixels.size();
}

std::optional<Screen::WindowId> largest_window(Screen& screen)
{
    auto windows = screen.shown_windows();
    if (windows.empty())
        return std::nullopt;
    return windows.front();
}

} // namespace

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A home of their own for the programs measured, so that neither a user's
// settings nor a peer's first-start state from an earlier run changes what
// they do; it goes when the benchmark ends.
struct BenchHome {
    BenchHome()
    {
        char folder[] = "/tmp/numbrio-bench-home.XXXXXX";
        if (mkdtemp(folder))
            path = folder;
    }
    ~BenchHome()
    {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

namespace {

BenchHome& bench_home()
{
    static BenchHome home;
    return home;
}

std::string s_font_configuration;

} // namespace

void use_cold_font_cache()
{
    const std::string home = bench_home().path.empty() ? "/tmp" : bench_home().path;
    s_font_configuration = home + "/fonts-without-cache.conf";
    // A cache folder that cannot be made: fontconfig reads every face each time.
    std::ofstream(s_font_configuration) << "<?xml version=\"1.0\"?>\n<fontconfig>\n"
                                           "  <dir>/usr/share/fonts</dir>\n  <dir>/usr/local/share/fonts</dir>\n"
                                           "  <cachedir>/proc/numbrio-bench-no-font-cache</cachedir>\n</fontconfig>\n";
}

std::vector<std::string> program_environment(const Screen& screen)
{
    const std::string home = bench_home().path.empty() ? "/tmp" : bench_home().path;
    std::vector<std::string> environment { "DISPLAY=" + screen.display(), "HOME=" + home,
        "XDG_CONFIG_HOME=" + home + "/.config", "XDG_DATA_HOME=" + home + "/.local/share",
        "XDG_CACHE_HOME=" + home + "/.cache" };
    if (!s_font_configuration.empty())
        environment.push_back("FONTCONFIG_FILE=" + s_font_configuration);
    return environment;
}

std::optional<Running> start_and_wait(Screen& screen, const Program& program, StartFigures* start)
{
    Running running;
    running.child = std::make_unique<Child>(program.command, program_environment(screen));
    Child& child = *running.child;
    std::optional<long long> shown;
    if (program.has_card) {
        // clang-format off
        shown = poll_until([&] {
            auto window = largest_window(screen);
            auto card = window ? screen.grab(*window, CARD) : std::nullopt;
            if (!card || !shows_problem(*card))
                return false;
            running.window = *window;
            return true;
        }, START_TIMEOUT_MILLISECONDS, 500);
        // clang-format on
    } else {
        // The last great change of the window (a tenth of it or more: a
        // splash screen giving way to the menu, not a sprite moving on it)
        // before a while without one.
        std::optional<Screen::Image> last;
        long long changed = 0;
        // clang-format off
        poll_until([&] {
            auto window = largest_window(screen);
            auto place = window ? screen.place(*window) : std::nullopt;
            auto image = place ? screen.grab(*window, { 0, 0, place->width, place->height }) : std::nullopt;
            long long now = now_nanoseconds();
            bool great = image && is_drawn(*image)
                && (!last || last->width != image->width || last->height != image->height
                    || image->differences(*last, 0, 0) * 10 >= image->pixels.size());
            if (great) {
                last = std::move(image);
                changed = now;
                running.window = *window;
            }
            return changed && now - changed >= STILL_MILLISECONDS * 1000000LL;
        }, START_TIMEOUT_MILLISECONDS, 10000);
        // clang-format on
        if (changed)
            shown = changed;
        if (start)
            start->settled = now_nanoseconds() - changed >= STILL_MILLISECONDS * 1000000LL;
    }
    if (!shown || !child.running())
        return std::nullopt;
    if (start)
        start->milliseconds = milliseconds_between(child.started, *shown);
    return running;
}

std::optional<StartFigures> measure_start(Screen& screen, const Program& program)
{
    StartFigures start;
    auto running = start_and_wait(screen, program, &start);
    if (!running)
        return std::nullopt;
    running->child->stop();
    // The server forgets the windows before the next start looks for them.
    poll_until([&] { return screen.shown_windows().empty(); }, 5000, 5000);
    return start;
}

RestFigures measure_rest(const Running& running, int seconds)
{
    pid_t pid = running.child->pid;
    ProcessFigures before = process_figures(pid);
    long long started = now_nanoseconds();
    sleep_milliseconds(seconds * 1000);
    ProcessFigures after = process_figures(pid);
    double wall = static_cast<double>(now_nanoseconds() - started) / 1e9;
    RestFigures rest;
    rest.resident_megabytes = static_cast<double>(after.resident_kilobytes) / 1024.0;
    rest.proportional_megabytes = static_cast<double>(after.proportional_kilobytes) / 1024.0;
    rest.private_megabytes = static_cast<double>(after.private_kilobytes) / 1024.0;
    rest.processor_percent = static_cast<double>(after.run_nanoseconds - before.run_nanoseconds) / 1e9 / wall * 100.0;
    rest.wakeups_per_second = static_cast<double>(after.wakeups - before.wakeups) / wall;
    rest.threads = after.threads;
    return rest;
}

AnswerFigures measure_answers(Screen& screen, const Running& running, int answers)
{
    AnswerFigures figures;
    auto main = screen.place(running.window);
    auto card = screen.grab(running.window, CARD);
    if (!main || !card)
        return figures;
    Screen::WindowId alert = 0;
    std::vector<Screen::WindowId> alert_windows;
    Screen::Place alert_place;
    std::optional<Screen::Image> alert_face;
    for (int i = 0; i < answers; ++i) {
        // The first and the last answer button by turns: far enough apart
        // that no two clicks make a double click.
        int button = i % 2 ? 4 : 0;
        screen.move_pointer(main->x + 1 + 275 + 35, main->y + 41 + 45 + 16 + 32 * button);
        // An alert is on the screen once its window shows an alert's face,
        // and something else than what lay there before: a window that was
        // just mapped may still show the old pixels, or its window manager's
        // frame with nothing drawn in it yet.
        //
        // Where the last alert stood, the main window shows again once the
        // program has drawn what the alert uncovered; until then the old
        // alert is still on the screen, and the next one, in the same place
        // and much alike, would hardly differ from it.
        std::optional<Screen::Image> before;
        // clang-format off
        auto uncovered = poll_until([&] {
            before = screen.grab_screen();
            return before
                && (!alert_face
                    || alert_face->differences(*before, alert_place.x, alert_place.y) * 100
                        >= alert_face->pixels.size());
        }, 5000, 200);
        // clang-format on
        if (!uncovered)
            break;
        auto shows_alert = [&](Screen::WindowId window) {
            auto place = window == running.window ? std::nullopt : screen.place(window);
            auto image = place ? screen.grab(window, { 0, 0, place->width, place->height }) : std::nullopt;
            if (!image || !shows_alert_face(*image)
                || image->differences(*before, place->x, place->y) * 100 < image->pixels.size())
                return false;
            alert = window;
            alert_place = *place;
            if (std::find(alert_windows.begin(), alert_windows.end(), window) == alert_windows.end())
                alert_windows.push_back(window);
            return true;
        };
        long long clicked = now_nanoseconds();
        screen.press_button(true);
        screen.press_button(false);
        // The windows of the alerts before, when the desktop shows the next
        // one in one of them, are watched alone for a while: walking every
        // window on the server keeps the server busy, and the program waits
        // for it.
        // clang-format off
        auto shown = poll_until([&] {
            if (std::any_of(alert_windows.begin(), alert_windows.end(), shows_alert))
                return true;
            if (!alert_windows.empty() && milliseconds_between(clicked, now_nanoseconds()) < 100)
                return false;
            auto windows = screen.shown_windows();
            return std::any_of(windows.begin(), windows.end(), shows_alert);
        }, 5000, 50);
        // clang-format on
        if (!shown)
            break;
        figures.to_alert.push_back(milliseconds_between(clicked, *shown));
        alert_face = screen.grab(alert, { 0, 0, alert_place.width, alert_place.height });
        long long pressed = now_nanoseconds();
        screen.press_return();
        std::optional<Screen::Image> next;
        // clang-format off
        auto changed = poll_until([&] {
            if (screen.place(alert))
                return false;
            next = screen.grab(running.window, CARD);
            return next && !(*next == *card);
        }, 5000, 0);
        // clang-format on
        if (!changed)
            break;
        figures.to_next_problem.push_back(milliseconds_between(pressed, *changed));
        card = std::move(next);
    }
    if (static_cast<int>(figures.to_next_problem.size()) < answers)
        std::fprintf(stderr, "bench: the answers stopped after %zu of %d\n", figures.to_next_problem.size(), answers);
    figures.resident_megabytes = static_cast<double>(process_figures(running.child->pid).resident_kilobytes) / 1024.0;
    return figures;
}

} // namespace bench
