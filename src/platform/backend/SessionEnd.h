#pragma once

#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <unistd.h>

namespace platform {

// The desktop's session ended under the program: a signal asked the process
// to end (a logout, a closed terminal, Ctrl+C), or the display went away (the
// X server ended, or another client cut the connection).
struct SessionEnd {
    int signal = 0; // 0: the display has gone

    // What a parent sees: the signal's own status (128 + its number, as a
    // shell shows it), or 1 when the display has gone.
    int exit_code() const { return signal > 0 ? 128 + signal : 1; }
};

// Ends the process as the session's end asks: killed by the same signal,
// with its default action, so that whoever sent it sees it took effect; or
// with 1 when the display has gone. Nothing is left to run: no handler of the
// program's exit, which might still talk to a display that is not there.
[[noreturn]] inline void finish_process(const SessionEnd& end)
{
    std::fflush(nullptr);
    if (end.signal > 0) {
        std::signal(end.signal, SIG_DFL);
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, end.signal);
        pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
        raise(end.signal);
    }
    _exit(end.exit_code());
}

} // namespace platform
