#include "BeepSound.h"

#include "Backend.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::beep_sound {

namespace {

struct Note {
    double frequency;
    double seconds;
};

// A tone with a short rise and an exponential fall, so that it neither clicks
// at the start nor stops dead; overtone adds the second harmonic for brightness.
void add_tone(std::vector<double>& wave, double start, const Note& note, double overtone, double decay)
{
    auto first = static_cast<size_t>(start * SAMPLE_RATE);
    auto count = static_cast<size_t>(note.seconds * SAMPLE_RATE);
    wave.resize(std::max(wave.size(), first + count), 0.0);
    for (size_t i = 0; i < count; ++i) {
        double time = static_cast<double>(i) / SAMPLE_RATE;
        double rise = std::min(1.0, time / 0.004);
        double fall = std::exp(-time * decay) * std::min(1.0, (note.seconds - time) / 0.01);
        double phase = 2.0 * std::numbers::pi * note.frequency * time;
        wave[first + i] += rise * fall * (std::sin(phase) + overtone * std::sin(2.0 * phase));
    }
}

// A soft-edged square wave, heard as a buzz rather than a tone.
void add_buzz(std::vector<double>& wave, const Note& note)
{
    auto count = static_cast<size_t>(note.seconds * SAMPLE_RATE);
    wave.resize(std::max(wave.size(), count), 0.0);
    for (size_t i = 0; i < count; ++i) {
        double time = static_cast<double>(i) / SAMPLE_RATE;
        double envelope = std::min({ 1.0, time / 0.005, (note.seconds - time) / 0.02 });
        double phase = 2.0 * std::numbers::pi * note.frequency * time;
        wave[i] += envelope * std::tanh(4.0 * std::sin(phase)) * 0.6;
    }
}

} // namespace

std::vector<int16_t> synthesise(uint16_t kind)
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

} // namespace platform::beep_sound
