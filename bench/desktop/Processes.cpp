/*
 * Starts child processes, reads their output line by line, and reads the cost of a process from
 * /proc. Child owns two things, the process and the read end of a pipe: the constructor spawns,
 * read_line takes bytes off the pipe into m_buffer, and the destructor stops the process before it
 * closes the pipe. Times are steady clock nanoseconds, so they compare only with one another. A
 * failed start shows as a pid of 0, which running and stop take as no process.
 */
#include "Processes.h"

#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace bench {

long long now_nanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

void sleep_milliseconds(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

double milliseconds_between(long long from, long long to)
{
    return static_cast<double>(to - from) / 1e6;
}

Child::Child(const std::vector<std::string>& arguments, const std::vector<std::string>& environment, bool server)
{
    int fds[2];
    if (pipe(fds) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With the pipe on descriptors 3 and 4 and a server, 4 is copied over 3, which replaces the
    // child's read end; the loop then spares 3 and closes 4. Closing 3 as well would leave the
    // server nowhere to write its display.
    int target = server ? 3 : 1;
    posix_spawn_file_actions_adddup2(&actions, fds[1], target);
    for (int fd : fds)
        if (fd != target)
            posix_spawn_file_actions_addclose(&actions, fd);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (server)
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> variables = environment;
    for (char** variable = environ; *variable; ++variable)
        variables.emplace_back(*variable); // the first of a name wins
    // The pointers are taken only once variables is full, since a vector that grows moves its
    // strings and would leave earlier pointers dangling.
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    started = now_nanoseconds();
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end, or read would never report the end of the output
    // after the child exits.
    close(fds[1]);
    m_fd = fds[0];
}

Child::~Child()
{
    stop();
    if (m_fd >= 0)
        close(m_fd);
}

std::optional<std::string> Child::read_line(int timeout_milliseconds)
{
    // One deadline covers the whole call, however many reads a line takes. Bytes of an unfinished
    // line stay in m_buffer for the next call, and a line already there is returned even with a
    // timeout of 0.
    auto deadline = Clock::now() + std::chrono::milliseconds(timeout_milliseconds);
    while (true) {
        if (auto end = m_buffer.find('\n'); end != std::string::npos) {
            std::string line = m_buffer.substr(0, end);
            m_buffer.erase(0, end + 1);
            return line;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return std::nullopt;
        pollfd ready { m_fd, POLLIN, 0 };
        // A timeout or an interrupted poll goes round again, where the deadline decides. A closed
        // pipe also wakes poll, and read then gives 0, which ends the wait early.
        if (poll(&ready, 1, static_cast<int>(left)) <= 0)
            continue;
        char chunk[4096];
        ssize_t count = read(m_fd, chunk, sizeof chunk);
        if (count <= 0)
            return std::nullopt;
        m_buffer.append(chunk, static_cast<size_t>(count));
    }
}

bool Child::running()
{
    // WNOHANG gives 0 while the child lives. Once it has exited, this call reaps it, so its exit
    // status is lost to later callers.
    return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0;
}

void Child::stop()
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    // SIGTERM gets 100 waits of 20 ms, about two seconds, before SIGKILL. A waitpid that reaps the
    // child ends the loop at once.
    for (int waited = 0; waited < 100 && waitpid(pid, nullptr, WNOHANG) == 0; ++waited)
        sleep_milliseconds(20);
    if (kill(pid, 0) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    pid = 0;
}

static long long field_after(const std::string& path, const std::string& key)
{
    std::ifstream status(path);
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0)
            return std::stoll(line.substr(key.size()));
    return 0;
}

ProcessFigures process_figures(pid_t pid)
{
    ProcessFigures figures;
    std::string folder = "/proc/" + std::to_string(pid);
    figures.resident_kilobytes = field_after(folder + "/status", "VmRSS:");
    figures.proportional_kilobytes = field_after(folder + "/smaps_rollup", "Pss:");
    figures.private_kilobytes = field_after(folder + "/smaps_rollup", "Private_Clean:")
        + field_after(folder + "/smaps_rollup", "Private_Dirty:");
    DIR* tasks = opendir((folder + "/task").c_str());
    if (!tasks)
        return figures;
    while (dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] == '.')
            continue;
        std::string task = folder + "/task/" + entry->d_name;
        figures.wakeups += field_after(task + "/status", "voluntary_ctxt_switches:");
        std::ifstream schedstat(task + "/schedstat");
        long long run = 0;
        // The first number in schedstat is the thread's time on a processor in nanoseconds; run
        // stays 0 if the file cannot be opened.
        schedstat >> run;
        figures.run_nanoseconds += run;
        ++figures.threads;
    }
    closedir(tasks);
    return figures;
}

std::string find_program(const std::string& name)
{
    std::string path = getenv("PATH") ? getenv("PATH") : "";
    path += ":/usr/games:/usr/local/games";
    for (size_t start = 0; start <= path.size();) {
        size_t end = path.find(':', start);
        if (end == std::string::npos)
            end = path.size();
        std::string candidate = path.substr(start, end - start) + "/" + name;
        // An empty entry, as between the colons of "/bin::/usr/bin", has end equal to start and is
        // skipped, so the root folder is not searched by accident.
        if (end > start && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return "";
}

} // namespace bench
