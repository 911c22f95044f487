#pragma once

#include <cstdint>
#include <set>

namespace platform {

// Beeps through Web Audio. A browser lets a page start sound only from a
// user's gesture, so the audio context is made at the first press or key,
// before the program hears of it: a beep that the press brings finds the
// context running. Before any gesture the program is silent.
class WebBeeper {
public:
    WebBeeper();

    // Starts the sound and returns at once; a new beep cuts the last one short.
    void beep(uint16_t kind);

private:
    std::set<uint16_t> m_sent; // kinds whose samples the page already holds
};

} // namespace platform
