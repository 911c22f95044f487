/*
 * Carries a signal from its handler to the event loop through a pipe and a watcher thread. The
 * constructor makes the event type, the pipe and the thread first and installs handlers last, so a
 * caught signal finds its way ready; the destructor undoes this in reverse. The handler can reach
 * only static data, so the pipe's write end is copied to s_write_end.
 */
#include "SdlSignals.h"

#include <SDL.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

int s_write_end = -1;

void on_signal(int number)
{
    // write may change errno, and the code the signal broke into may be about to read its own.
    int saved = errno;
    auto byte = static_cast<unsigned char>(number);
    [[maybe_unused]] ssize_t written = write(s_write_end, &byte, 1);
    errno = saved;
}

} // namespace

SdlSignals::SdlSignals()
{
    m_event_type = SDL_RegisterEvents(1);
    int ends[2];
    // On failure no handler is installed, so the signals keep the effect they had.
    if (m_event_type == static_cast<uint32_t>(-1) || pipe2(ends, O_CLOEXEC) != 0)
        return;
    m_read_end = ends[0];
    m_write_end = ends[1];
    // With a full pipe the handler's write fails at once instead of blocking the thread it
    // interrupted.
    fcntl(m_write_end, F_SETFL, O_NONBLOCK);
    s_write_end = m_write_end;
    m_watcher = std::thread([this] { watch(); });
    for (size_t which = 0; which < std::size(SIGNALS); ++which) {
        struct sigaction current {};
        sigaction(SIGNALS[which], nullptr, &current);
        if (current.sa_handler == SIG_IGN)
            continue;
        struct sigaction ours {};
        ours.sa_handler = on_signal;
        sigemptyset(&ours.sa_mask);
        // Restarted, a file write that a signal comes into is not cut short.
        ours.sa_flags = SA_RESTART | SA_RESETHAND;
        m_installed[which] = sigaction(SIGNALS[which], &ours, &m_previous[which]) == 0;
    }
    struct sigaction pipe_action {};
    sigaction(SIGPIPE, nullptr, &pipe_action);
    if (pipe_action.sa_handler == SIG_DFL)
        std::signal(SIGPIPE, SIG_IGN);
}

SdlSignals::~SdlSignals()
{
    // Handlers go back before the pipe closes, or a late signal would write to a closed
    // descriptor.
    for (size_t which = 0; which < std::size(SIGNALS); ++which)
        if (m_installed[which])
            sigaction(SIGNALS[which], &m_previous[which], nullptr);
    if (m_watcher.joinable()) {
        // No signal has the number 0, so this byte can only mean stop; the join must come before
        // the read end is closed under the thread.
        unsigned char stop = 0;
        [[maybe_unused]] ssize_t written = write(m_write_end, &stop, 1);
        m_watcher.join();
    }
    s_write_end = -1;
    if (m_read_end >= 0)
        close(m_read_end);
    if (m_write_end >= 0)
        close(m_write_end);
}

int SdlSignals::signal_of(const SDL_Event& event) const
{
    return m_event_type != 0 && event.type == m_event_type ? event.user.code : 0;
}

// A zero byte is the backend's own, at its end.
void SdlSignals::watch()
{
    for (;;) {
        unsigned char number = 0;
        ssize_t got = read(m_read_end, &number, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || number == 0)
            return;
        SDL_Event event {};
        event.type = m_event_type;
        event.user.code = number;
        SDL_PushEvent(&event);
    }
}

} // namespace platform
