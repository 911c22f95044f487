#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace platform {

// Message beeps as short synthesised sounds, played by a thread of their
// own: it starts the sound system and opens the device as soon as the
// beeper is made, so a beep only hands its kind over and never waits for a
// device. After a while of silence the thread lets the device go, so that a
// quiet program keeps no audio running, and opens it again for the next
// beep. A machine without sound stays silent.
class SdlBeeper {
public:
    SdlBeeper();
    ~SdlBeeper();
    SdlBeeper(const SdlBeeper&) = delete;
    SdlBeeper& operator=(const SdlBeeper&) = delete;

    // Starts the sound and returns at once; a new beep cuts the last one short.
    void beep(uint16_t kind);

private:
    // Everything below m_thread belongs to the thread alone.
    void run();
    void play(uint16_t kind);
    bool open_device();
    void close_device();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<uint16_t> m_request;
    bool m_stopping = false;
    std::thread m_thread;

    uint32_t m_device = 0;
    bool m_unavailable = false;
    std::map<uint16_t, std::vector<int16_t>> m_sounds;
};

} // namespace platform
