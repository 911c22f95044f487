#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// Message beeps as short synthesised sounds. The sound device is opened on
// the first beep and closed again after a while of silence, so that a quiet
// program keeps no audio thread running; a machine without one stays silent.
class SdlBeeper {
public:
    SdlBeeper() = default;
    ~SdlBeeper();
    SdlBeeper(const SdlBeeper&) = delete;
    SdlBeeper& operator=(const SdlBeeper&) = delete;

    // Starts the sound and returns at once; a new beep cuts the last one short.
    void beep(uint16_t kind);
    // Called while the program rests: lets the device go once it fell silent.
    void idle();

    static constexpr int SAMPLE_RATE = 44100;
    // The samples of one kind of beep, mono, 16-bit.
    static std::vector<int16_t> synthesise(uint16_t kind);

private:
    bool open_device();
    void close_device();

    uint32_t m_device = 0;
    bool m_unavailable = false;
    bool m_subsystem_started = false;
    uint64_t m_silent_since = 0;
};

} // namespace platform
