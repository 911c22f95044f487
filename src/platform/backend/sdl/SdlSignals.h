#pragma once

#include <cstdint>
#include <csignal>
#include <thread>

union SDL_Event;

namespace platform {

// The signals that end a session (SIGTERM at a logout, SIGHUP when the
// terminal closes, SIGINT for Ctrl+C) come to the program as an SDL event of
// their own, so that it ends where it waits, in its own loop or an alert's,
// with what it was doing whole. The handler only writes the signal's number
// to a pipe, which is all a handler may safely do; a thread of ours reads it
// and pushes the event, which wakes SDL's wait. Each handler is a one-off:
// the same signal again ends the process at once, as it would without us.
// A signal the process was started to ignore (nohup) stays ignored; a broken
// display connection is not to end the process by SIGPIPE, so that is
// ignored too.
class SdlSignals {
public:
    SdlSignals();
    ~SdlSignals();
    SdlSignals(const SdlSignals&) = delete;
    SdlSignals& operator=(const SdlSignals&) = delete;

    // The signal an event carries, when it is one of ours; else 0.
    int signal_of(const SDL_Event& event) const;

private:
    void watch();

    static constexpr int SIGNALS[] = { SIGTERM, SIGHUP, SIGINT };
    uint32_t m_event_type = 0;
    int m_read_end = -1;
    int m_write_end = -1;
    struct sigaction m_previous[3] {};
    bool m_installed[3] {};
    std::thread m_watcher;
};

} // namespace platform
