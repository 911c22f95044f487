#include "SdlBeeper.h"

#include "platform/backend/Backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <string>

namespace platform {

// Long enough that a burst of answers does not reopen the device each time.
static constexpr uint64_t RELEASE_AFTER_MILLISECONDS = 2000;

namespace {

struct Note {
    double frequency;
    double seconds;
};

// A tone with a short rise and an exponential fall, so that it neither clicks
// at the start nor stops dead; overtone adds the second harmonic for brightness.
void add_tone(std::vector<double>& wave, double start, const Note& note, double overtone, double decay)
{
    auto first = static_cast<size_t>(start * SdlBeeper::SAMPLE_RATE);
    auto count = static_cast<size_t>(note.seconds * SdlBeeper::SAMPLE_RATE);
    wave.resize(std::max(wave.size(), first + count), 0.0);
    for (size_t i = 0; i < count; ++i) {
        double time = static_cast<double>(i) / SdlBeeper::SAMPLE_RATE;
        double rise = std::min(1.0, time / 0.004);
        double fall = std::exp(-time * decay) * std::min(1.0, (note.seconds - time) / 0.01);
        double phase = 2.0 * std::numbers::pi * note.frequency * time;
        wave[first + i] += rise * fall * (std::sin(phase) + overtone * std::sin(2.0 * phase));
    }
}

// A soft-edged square wave, heard as a buzz rather than a tone.
void add_buzz(std::vector<double>& wave, const Note& note)
{
    auto count = static_cast<size_t>(note.seconds * SdlBeeper::SAMPLE_RATE);
    wave.resize(std::max(wave.size(), count), 0.0);
    for (size_t i = 0; i < count; ++i) {
        double time = static_cast<double>(i) / SdlBeeper::SAMPLE_RATE;
        double envelope = std::min({ 1.0, time / 0.005, (note.seconds - time) / 0.02 });
        double phase = 2.0 * std::numbers::pi * note.frequency * time;
        wave[i] += envelope * std::tanh(4.0 * std::sin(phase)) * 0.6;
    }
}

bool has_sound_card()
{
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    return std::getline(cards, first) && first.find("no soundcards") == std::string::npos;
}

} // namespace

std::vector<int16_t> SdlBeeper::synthesise(uint16_t kind)
{
    std::vector<double> wave;
    switch (kind) {
    case beep::EXCLAMATION: // a rising two-note chime
        add_tone(wave, 0.0, { 1046.5, 0.22 }, 0.3, 9.0);
        add_tone(wave, 0.09, { 1568.0, 0.18 }, 0.3, 9.0);
        break;
    case beep::STOP: // a low buzz
        add_buzz(wave, { 147.0, 0.2 });
        break;
    default:
        add_tone(wave, 0.0, { 880.0, 0.16 }, 0.0, 6.0);
        break;
    }
    std::vector<int16_t> samples(wave.size());
    std::transform(wave.begin(), wave.end(), samples.begin(), [](double value) {
        return static_cast<int16_t>(std::clamp(value * 0.25, -1.0, 1.0) * 32767.0);
    });
    return samples;
}

SdlBeeper::~SdlBeeper()
{
    close_device();
    if (m_subsystem_started)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlBeeper::open_device()
{
    if (m_device)
        return true;
    if (m_unavailable)
        return false;
    if (!m_subsystem_started) {
        // Without a sound card, ALSA's library (and sndio over it) writes its
        // complaints to stderr; only a sound server is worth asking then.
        if (!has_sound_card())
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "pulseaudio,pipewire");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            m_unavailable = true;
            return false;
        }
        m_subsystem_started = true;
    }
    SDL_AudioSpec wanted {};
    wanted.freq = SAMPLE_RATE;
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
    m_silent_since = 0;
}

void SdlBeeper::beep(uint16_t kind)
{
    if (!open_device())
        return;
    std::vector<int16_t> samples = synthesise(kind);
    SDL_ClearQueuedAudio(m_device);
    SDL_QueueAudio(m_device, samples.data(), static_cast<Uint32>(samples.size() * sizeof(int16_t)));
    m_silent_since = 0;
}

void SdlBeeper::idle()
{
    if (!m_device)
        return;
    if (SDL_GetQueuedAudioSize(m_device) > 0) {
        m_silent_since = 0;
        return;
    }
    uint64_t now = SDL_GetTicks64();
    if (m_silent_since == 0)
        m_silent_since = now;
    else if (now - m_silent_since >= RELEASE_AFTER_MILLISECONDS)
        close_device();
}

} // namespace platform
