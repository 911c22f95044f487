#include "SdlBeeper.h"

#include "platform/backend/BeepSound.h"

#include <SDL.h>

#include <chrono>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// Long enough that a burst of answers does not reopen the device each time.
static constexpr uint64_t RELEASE_AFTER_MILLISECONDS = 2000;

namespace {

bool has_sound_card()
{
    int fd = open("/proc/asound/cards", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char start[64];
    ssize_t got = read(fd, start, sizeof start);
    close(fd);
    if (got <= 0)
        return false;
    std::string_view first(start, static_cast<size_t>(got));
    return first.substr(0, first.find('\n')).find("no soundcards") == std::string_view::npos;
}

bool is_socket(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

// A server's socket where its clients look for it; without one, its
// client library (and all it loads) would only learn that there is none.
bool may_have_sound_server()
{
    if (SDL_getenv("PULSE_SERVER"))
        return true;
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    if (!runtime)
        return false;
    std::string folder = runtime;
    return is_socket(folder + "/pulse/native") || is_socket(folder + "/pipewire-0");
}

} // namespace

SdlBeeper::SdlBeeper()
{
    // Hints are read and written on the thread that runs the desktop; the
    // sound system's notes about devices coming and going mean nothing here
    // and would only wake the program.
    // Without a sound card, ALSA's library (and sndio over it) writes its
    // complaints to stderr; only a sound server is worth asking then, and
    // without one the beeper stays silent and starts nothing, unless the
    // user named a driver of SDL's.
    if (!has_sound_card() && !SDL_getenv("SDL_AUDIODRIVER")) {
        if (!may_have_sound_server())
            return;
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "pulseaudio,pipewire");
    }
    SDL_EventState(SDL_AUDIODEVICEADDED, SDL_IGNORE);
    SDL_EventState(SDL_AUDIODEVICEREMOVED, SDL_IGNORE);
    m_thread = std::thread([this] { run(); });
}

SdlBeeper::~SdlBeeper()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

void SdlBeeper::beep(uint16_t kind)
{
    if (!m_thread.joinable())
        return;
    {
        std::lock_guard lock(m_mutex);
        m_request = kind;
    }
    m_wake.notify_one();
}

// Waits for a beep with no time set while the device is closed, so that a
// quiet program's beeper is never woken; with the device open, it looks
// again once the silence has lasted long enough to let the device go.
void SdlBeeper::run()
{
    bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    m_unavailable = !started;
    open_device();
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (m_request) {
            uint16_t kind = *m_request;
            m_request.reset();
            lock.unlock();
            play(kind);
            lock.lock();
            continue;
        }
        auto woken = [this] { return m_stopping || m_request.has_value(); };
        if (!m_device) {
            m_wake.wait(lock, woken);
        } else if (!m_wake.wait_for(lock, std::chrono::milliseconds(RELEASE_AFTER_MILLISECONDS), woken)
            && SDL_GetQueuedAudioSize(m_device) == 0) {
            close_device();
        }
    }
    lock.unlock();
    close_device();
    if (started)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlBeeper::open_device()
{
    if (m_device)
        return true;
    if (m_unavailable)
        return false;
    SDL_AudioSpec wanted {};
    wanted.freq = beep_sound::SAMPLE_RATE;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (!m_device) {
        m_unavailable = true;
        return false;
    }
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void SdlBeeper::close_device()
{
    if (m_device)
        SDL_CloseAudioDevice(m_device);
    m_device = 0;
}

void SdlBeeper::play(uint16_t kind)
{
    if (!open_device())
        return;
    auto [sound, made] = m_sounds.try_emplace(kind);
    if (made)
        sound->second = beep_sound::synthesise(kind);
    const std::vector<int16_t>& samples = sound->second;
    SDL_ClearQueuedAudio(m_device);
    SDL_QueueAudio(m_device, samples.data(), static_cast<Uint32>(samples.size() * sizeof(int16_t)));
}

} // namespace platform
