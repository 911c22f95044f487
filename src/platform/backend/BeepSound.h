#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// The sound of each kind of beep, the same on every desktop: a short
// synthesised wave, so that no sound file has to be found.
namespace beep_sound {

constexpr int SAMPLE_RATE = 44100;

// The samples of one kind of beep, mono, 16-bit, at SAMPLE_RATE.
std::vector<int16_t> synthesise(uint16_t kind);

} // namespace beep_sound

} // namespace platform
