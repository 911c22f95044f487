#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

long long now_nanoseconds();
void sleep_milliseconds(int milliseconds);
double milliseconds_between(long long from, long long to);

// A child process, started with its own environment additions; its output
// goes to a pipe that read_line gives back. A server (Xvfb, openbox) tells
// its display on descriptor 3 and keeps its chatter to itself.
class Child {
public:
    Child(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {},
        bool server = false);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // The next line, or nothing once the time is up or the child has gone.
    std::optional<std::string> read_line(int timeout_milliseconds);
    bool running();
    void stop();

    pid_t pid = 0;
    long long started = 0; // steady clock, just before the exec

private:
    int m_fd = -1;
    std::string m_buffer;
};

// What /proc tells of a process, summed over all its threads. Resident
// memory counts every page of a shared library the process touched, as if
// it were the process's alone; the proportional figure shares each page out
// among the processes that map it, and the private one counts only the
// pages no other process maps: what the process costs the machine.
struct ProcessFigures {
    long long run_nanoseconds = 0; // on a processor
    long long wakeups = 0;         // voluntary context switches: each is a sleep that ended
    long long resident_kilobytes = 0;
    long long proportional_kilobytes = 0; // PSS
    long long private_kilobytes = 0;      // USS
    int threads = 0;
};
ProcessFigures process_figures(pid_t pid);

// Where a program of that name is on the PATH or among the games, else "".
std::string find_program(const std::string& name);

} // namespace bench
