// Figures of the desktop backend, measured from outside on a private Xvfb
// server: time from process start to the first frame on the screen, the
// processor an idle program uses, the delay from a click to the repainted
// frame, and resident memory. The demonstration program runs with --timing,
// so it prints a steady-clock stamp for each frame that reached the screen;
// clicks are injected through the XTest extension, loaded at run time so
// that no X11 header is needed here.
//
// Usage: numbrio_bench_startup [--wm] [--idle-seconds N] [--clicks N] [--starts N] [DEMO]
//
// Sections: processes; the X server and its input; figures; main.

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Runs a chain of child processes on a virtual display and turns the lines they print into
// figures. Child spawns a program and hands back its output line by line; XInput holds the
// run-time calls that move the pointer and press its button. The X server must be up and DISPLAY
// set before a window manager or the demo is spawned, since they inherit the environment. Start
// times come from several short-lived demos, while idle use, click delay and memory are read from
// one further demo that stays alive throughout. Frame stamps can be subtracted from times taken
// here because steady_clock on Linux counts from one origin for all processes.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

long long now_nanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

void sleep_milliseconds(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// ---- Processes ------------------------------------------------------------------

// A child process whose standard output (and, when asked, an extra
// descriptor 3) comes back through a pipe, read line by line.
class Child {
public:
    // A server tells its display on descriptor 3 and keeps its chatter to itself.
    Child(const std::vector<std::string>& arguments, bool server = false)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The descriptor number the child writes its lines to, joined to the pipe: 3 for a server,
        // standard output otherwise.
        int target = server ? 3 : 1;
        // File actions run in the order they are added, so the write end is duplicated before the
        // loop below closes the originals.
        posix_spawn_file_actions_adddup2(&actions, fds[1], target);
        // The child keeps only the target. If the pipe's read end happens to be number 3 in server
        // mode, the duplication has already replaced it there, and closing it would cut the
        // child's output off.
        for (int fd : fds)
            if (fd != target)
                posix_spawn_file_actions_addclose(&actions, fd);
        if (server) {
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        }
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        // The spawn call finds the end of the argument list by this null pointer. The other
        // entries point into the caller's strings, which stay alive until the constructor returns.
        argv.push_back(nullptr);
        // Stamped just before the spawn, so the time to the first frame includes creating the
        // process and loading the program.
        started = now_nanoseconds();
        // A failed spawn leaves pid at 0, which stop() takes to mean that there is no child to
        // signal.
        if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        // The parent must give up its copy of the write end, or read() would never report the end
        // of the output after the child exits.
        close(fds[1]);
        m_fd = fds[0];
    }
    ~Child()
    {
        stop();
        if (m_fd >= 0)
            close(m_fd);
    }
    // A copy would own the same process and descriptor, and both destructors would stop and close
    // them.
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // The next line, or nothing once the time is up or the child has gone.
    std::optional<std::string> read_line(int timeout_milliseconds)
    {
        // One deadline covers the whole call, however many partial reads it takes to complete a
        // line.
        auto deadline = Clock::now() + std::chrono::milliseconds(timeout_milliseconds);
        while (true) {
            // A single read may bring several lines or a part of one. Whatever follows the newline
            // stays in m_buffer for the next call.
            if (auto end = m_buffer.find('\n'); end != std::string::npos) {
                std::string line = m_buffer.substr(0, end);
                m_buffer.erase(0, end + 1);
                return line;
            }
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                return std::nullopt;
            pollfd ready { m_fd, POLLIN, 0 };
            // Neither a timeout nor an interrupted poll ends the call here; the loop works out the
            // time left again and stops once less than a millisecond remains.
            if (poll(&ready, 1, static_cast<int>(left)) <= 0)
                continue;
            char chunk[4096];
            ssize_t count = read(m_fd, chunk, sizeof chunk);
            // Zero means that the write end is closed everywhere, so the child has gone. An
            // unfinished last line stays in the buffer and is not returned.
            if (count <= 0)
                return std::nullopt;
            m_buffer.append(chunk, static_cast<size_t>(count));
        }
    }
    // Waits for a line that starts with prefix.
    std::optional<std::string> wait_for(const std::string& prefix, int timeout_milliseconds)
    {
        auto deadline = Clock::now() + std::chrono::milliseconds(timeout_milliseconds);
        while (Clock::now() < deadline) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            auto line = read_line(static_cast<int>(left));
            if (!line)
                return std::nullopt;
            if (line->rfind(prefix, 0) == 0)
                return line;
        }
        return std::nullopt;
    }
    void drain()
    {
        while (read_line(0)) { }
    }
    void stop()
    {
        // Also keeps kill() from being called with 0, which would signal the bench's own process
        // group.
        if (pid <= 0)
            return;
        kill(pid, SIGTERM);
        // Blocks until the child has exited and been reaped, so whatever is started next does not
        // overlap with it.
        waitpid(pid, nullptr, 0);
        // Makes a second call harmless, as when main stops a child and its destructor then calls
        // stop() again.
        pid = 0;
    }

    pid_t pid = 0;
    long long started = 0;

private:
    int m_fd = -1;
    std::string m_buffer;
};

// Takes the third field of a line such as "frame 1 5000000", here 5000000. A line without that
// number gives 0.
long long frame_time(const std::string& frame_line)
{
    std::istringstream fields(frame_line);
    std::string word;
    unsigned window = 0;
    long long nanoseconds = 0;
    fields >> word >> window >> nanoseconds;
    return nanoseconds;
}

struct ProcessTimes {
    long long ticks = 0;           // utime + stime, in clock ticks
    long long run_nanoseconds = 0; // the main thread's time on a processor
    long long wakeups = 0;         // voluntary context switches
};

// The ticks in stat cover all threads of the process, while schedstat and the context switches in
// status describe the main thread alone.
ProcessTimes process_times(pid_t pid)
{
    ProcessTimes times;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The program name stands in parentheses and may itself hold spaces or a closing parenthesis,
    // so the split starts after the last one. The first field here is then field 3 of the whole
    // line, which puts field 14 at index 11 and field 15 at index 12.
    std::istringstream after_name(text.substr(text.rfind(')') + 2));
    std::vector<std::string> fields;
    for (std::string field; after_name >> field;)
        fields.push_back(field);
    // Fields 14 and 15 of the whole line; the name was field 2.
    if (fields.size() > 12)
        times.ticks = std::stoll(fields[11]) + std::stoll(fields[12]);
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
    schedstat >> times.run_nanoseconds;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
            times.wakeups = std::stoll(line.substr(line.find(':') + 1));
    return times;
}

// Reads one entry of the status file, such as "VmRSS:   20480 kB", as 20480: the conversion skips
// the leading blanks and stops at the unit. A key that is not found gives 0.
long long status_kilobytes(pid_t pid, const std::string& key)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key + ":", 0) == 0)
            return std::stoll(line.substr(key.size() + 1));
    return 0;
}

// ---- The X server and its input ---------------------------------------------------

// The few calls of Xlib and XTest this needs, found at run time.
struct XInput {
    void* (*open_display)(const char*) = nullptr;
    int (*close_display)(void*) = nullptr;
    int (*flush)(void*) = nullptr;
    int (*fake_motion)(void*, int screen, int x, int y, unsigned long delay) = nullptr;
    int (*fake_button)(void*, unsigned button, int press, unsigned long delay) = nullptr;
    void* display = nullptr;

    // Must succeed before any other member is used. The libraries are left open, because the
    // pointers found here lead into them until the program ends.
    bool load()
    {
        void* xlib = dlopen("libX11.so.6", RTLD_NOW);
        void* xtest = dlopen("libXtst.so.6", RTLD_NOW);
        if (!xlib || !xtest)
            return false;
        open_display = reinterpret_cast<decltype(open_display)>(dlsym(xlib, "XOpenDisplay"));
        close_display = reinterpret_cast<decltype(close_display)>(dlsym(xlib, "XCloseDisplay"));
        flush = reinterpret_cast<decltype(flush)>(dlsym(xlib, "XFlush"));
        fake_motion = reinterpret_cast<decltype(fake_motion)>(dlsym(xtest, "XTestFakeMotionEvent"));
        fake_button = reinterpret_cast<decltype(fake_button)>(dlsym(xtest, "XTestFakeButtonEvent"));
        return open_display && close_display && flush && fake_motion && fake_button;
    }
    void move(int x, int y)
    {
        // Screen -1 stands for the screen the pointer is already on, and a delay of 0 sends the
        // event at once.
        fake_motion(display, -1, x, y, 0);
        // Xlib only queues the request; without the flush it could sit in the buffer while the
        // bench waits for a frame.
        flush(display);
    }
    void button(bool press)
    {
        fake_button(display, 1, press ? 1 : 0, 0);
        flush(display);
    }
};

// Starts Xvfb on a display it picks itself and connects to it.
std::optional<std::string> start_display(std::optional<Child>& server, XInput& input)
{
    server.emplace(std::vector<std::string> { "Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten",
                       "tcp", "-noreset" },
        true);
    // The server writes the display number to descriptor 3 once it has chosen one; "99" becomes
    // ":99" below.
    auto number = server->read_line(10000);
    if (!number)
        return std::nullopt;
    std::string display = ":" + *number;
    // Tries for about five seconds, 100 times with 50 ms between, in case the server does not
    // accept connections yet.
    for (int attempt = 0; attempt < 100 && !input.display; ++attempt) {
        input.display = input.open_display(display.c_str());
        if (!input.display)
            sleep_milliseconds(50);
    }
    if (!input.display)
        return std::nullopt;
    return display;
}

// ---- Figures ------------------------------------------------------------------------

struct Options {
    std::string demo = NUMBRIO_DEMO_PATH;
    bool window_manager = false;
    int idle_seconds = 10;
    int clicks = 10;
    int starts = 5;
};

double milliseconds_between(long long from, long long to)
{
    return static_cast<double>(to - from) / 1e6;
}

// Takes its own copy, so sorting leaves the caller's order alone. With an even count it gives the
// upper of the two middle values: for ten, the sixth smallest.
double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Starts the demo and gives the time to its first frame, in milliseconds.
std::optional<double> measure_start(Child& demo)
{
    auto frame = demo.wait_for("frame ", 10000);
    if (!frame)
        return std::nullopt;
    return milliseconds_between(demo.started, frame_time(*frame));
}

// Delays in milliseconds. A press or release that no frame answers adds no entry, so either list
// may be shorter than the number of clicks made.
struct ClickFigures {
    std::vector<double> press;
    std::vector<double> release;
    int answered = 0;
};

// Presses and releases on the button's middle, each answered by a frame.
ClickFigures measure_clicks(Child& demo, XInput& input, int x, int y, int clicks)
{
    ClickFigures figures;
    input.move(x, y);
    sleep_milliseconds(300);
    demo.drain();
    for (int i = 0; i < clicks; ++i) {
        // Stamped before the event is injected, so the delay includes its way through the X server
        // to the demo.
        long long pressed = now_nanoseconds();
        input.button(true);
        if (auto frame = demo.wait_for("frame ", 2000))
            figures.press.push_back(milliseconds_between(pressed, frame_time(*frame)));
        sleep_milliseconds(60);
        long long released = now_nanoseconds();
        input.button(false);
        // The click is heard before the frame that shows the button released.
        bool framed = false;
        // Reads line by line instead of using wait_for, which would throw the click line away. The
        // two-second limit applies to each line, and running out of it ends only this click's
        // wait.
        while (!framed) {
            auto line = demo.read_line(2000);
            if (!line)
                break;
            if (line->rfind("click 101", 0) == 0)
                ++figures.answered;
            framed = line->rfind("frame ", 0) == 0;
            if (framed)
                figures.release.push_back(milliseconds_between(released, frame_time(*line)));
        }
        // Far enough apart that no two clicks make a double click.
        sleep_milliseconds(600);
        demo.drain();
    }
    return figures;
}

// The comparison is strict, so a value equal to its target is marked as over. The mark is the only
// effect: it does not change the exit code.
void print_target(const char* name, double value, const char* unit, double target, const std::string& detail)
{
    std::printf("%-26s %8.2f %-2s  (target < %g %s)%s\n", name, value, unit, target, unit,
        value < target ? "" : "  ** over target **");
    if (!detail.empty())
        std::printf("%-26s %s\n", "", detail.c_str());
}

bool parse_options(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        // Points at the field the option sets, so one branch below reads and checks the number for
        // all three options.
        int* number = argument == "--idle-seconds" ? &options.idle_seconds
            : argument == "--clicks"               ? &options.clicks
            : argument == "--starts"               ? &options.starts
                                                   : nullptr;
        if (number) {
            // atoi gives 0 for text that is no number, so "--clicks abc" is refused just like
            // "--clicks 0" or a missing value.
            if (i + 1 >= argc || (*number = std::atoi(argv[++i])) <= 0)
                return false;
        } else if (argument == "--wm") {
            options.window_manager = true;
        } else if (argument.rfind("--", 0) == 0) {
            return false;
        } else {
            options.demo = argument;
        }
    }
    return true;
}

} // namespace

// ---- Main ---------------------------------------------------------------------------

int main(int argc, char** argv)
{
    Options options;
    if (!parse_options(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--wm] [--idle-seconds N] [--clicks N] [--starts N] [DEMO]\n", argv[0]);
        return 2;
    }
    XInput input;
    if (!input.load()) {
        std::fprintf(stderr, "bench: libX11.so.6 and libXtst.so.6 are needed to inject clicks\n");
        return 1;
    }
    // Declared before the window manager and the demos, so that on an early return the destructors
    // stop those clients first and the server last.
    std::optional<Child> server;
    auto display = start_display(server, input);
    if (!display) {
        std::fprintf(stderr, "bench: Xvfb did not start\n");
        return 1;
    }
    // Children receive this process's environment when they are spawned, so this must come before
    // the window manager and the demos.
    setenv("DISPLAY", display->c_str(), 1);
    std::optional<Child> window_manager;
    if (options.window_manager) {
        // Openbox runs its start-up command once it manages windows; one
        // mapped before that would never be shown.
        std::string ready = "/tmp/numbrio-bench-openbox." + std::to_string(getpid());
        // A file left behind under the same name would end the wait below before openbox is ready.
        unlink(ready.c_str());
        window_manager.emplace(
            std::vector<std::string> { "openbox", "--sm-disable", "--startup", "touch " + ready }, true);
        // Waits for at most about ten seconds, then goes on whether or not the file has appeared.
        for (int attempt = 0; attempt < 200 && access(ready.c_str(), F_OK) != 0; ++attempt)
            sleep_milliseconds(50);
        unlink(ready.c_str());
    }
    std::printf("Desktop backend under Xvfb %s (1024x768x24, %s), demo %s\n", display->c_str(),
        options.window_manager ? "openbox" : "no window manager", options.demo.c_str());

    std::vector<double> starts;
    for (int i = 0; i < options.starts; ++i) {
        // Lives for one round only: its destructor waits for the demo to exit, so the starts are
        // timed one at a time. A start without a frame is left out of the median.
        Child demo({ options.demo, "--timing" });
        if (auto start = measure_start(demo))
            starts.push_back(*start);
    }
    if (starts.empty()) {
        std::fprintf(stderr, "bench: the demo showed no frame\n");
        return 1;
    }
    // Cutting the text to five characters turns "42.123456" into "42.12".
    print_target("first frame after start", median(starts), "ms", 100,
        "median of " + std::to_string(starts.size()) + ", best "
            + std::to_string(*std::min_element(starts.begin(), starts.end())).substr(0, 5) + " ms");

    Child demo({ options.demo, "--timing" });
    // The button line must be awaited before the frame, since waiting for the frame first would
    // discard it.
    auto button = demo.wait_for("button ", 10000);
    if (!button || !demo.wait_for("frame ", 10000)) {
        std::fprintf(stderr, "bench: the demo did not start\n");
        return 1;
    }
    // Keeps the work of the first second after start-up out of the idle figure.
    sleep_milliseconds(1000);
    demo.drain();

    ProcessTimes before = process_times(demo.pid);
    long long idle_started = now_nanoseconds();
    sleep_milliseconds(options.idle_seconds * 1000);
    ProcessTimes after = process_times(demo.pid);
    // Divides by the time that really passed, as a sleep may last longer than asked.
    double wall = static_cast<double>(now_nanoseconds() - idle_started) / 1e9;
    double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
    // At 100 ticks a second, 3 ticks over 10 s give 0.3 %. A single tick is already 0.1 % there,
    // so the finer nanosecond figure is printed beside it.
    double stat_percent = static_cast<double>(after.ticks - before.ticks) / tick / wall * 100.0;
    double run_percent = static_cast<double>(after.run_nanoseconds - before.run_nanoseconds) / 1e9 / wall * 100.0;
    char detail[160];
    std::snprintf(detail, sizeof detail, "utime+stime %lld ticks over %.1f s; on the processor %.3f %%; %.1f wakeups/s",
        after.ticks - before.ticks, wall, run_percent, static_cast<double>(after.wakeups - before.wakeups) / wall);
    print_target("idle processor use", stat_percent, "%", 1, detail);

    int left = 0, top = 0, width = 0, height = 0;
    std::sscanf(button->c_str(), "button %d %d %d %d", &left, &top, &width, &height);
    // Aims at the middle: a button at 100, 20 that is 80 wide and 24 high is clicked at 140, 32.
    ClickFigures clicks = measure_clicks(demo, input, left + width / 2, top + height / 2, options.clicks);
    // Checked first because max_element on an empty list gives an end iterator that must not be
    // read. The run still goes on to the memory figures.
    if (clicks.press.empty()) {
        std::fprintf(stderr, "bench: no press was answered by a frame\n");
    } else {
        double worst = *std::max_element(clicks.press.begin(), clicks.press.end());
        std::snprintf(detail, sizeof detail, "median of %zu presses, worst %.2f ms; release %.2f ms; %d clicks heard",
            clicks.press.size(), worst, median(clicks.release), clicks.answered);
        print_target("click to repainted frame", median(clicks.press), "ms", 16, detail);
    }

    // Read while the demo is still running, since its memory entries vanish from /proc when it
    // exits. Coming after the clicks, the figures include what handling them took.
    double resident = static_cast<double>(status_kilobytes(demo.pid, "VmRSS")) / 1024.0;
    double peak = static_cast<double>(status_kilobytes(demo.pid, "VmHWM")) / 1024.0;
    std::snprintf(detail, sizeof detail, "peak %.1f MB", peak);
    print_target("resident memory", resident, "MB", 40, detail);

    demo.stop();
    if (window_manager)
        window_manager->stop();
    // Must come before the server stops: by default Xlib ends the whole process when it finds its
    // connection broken.
    input.close_display(input.display);
    server->stop();
    return 0;
}
