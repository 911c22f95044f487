#pragma once

#include "platform/backend/Backend.h"
#include "platform/gfx/FaceLookup.h"

#include <functional>
#include <memory>

namespace platform {

class Platform;

// The windowing system over one backend, with its controls registered: what
// main and the tests make, and destroy, to have a desktop to draw on.
class Desktop {
public:
    // faces: where the fonts lie, when the caller started looking early.
    explicit Desktop(std::unique_ptr<Backend> backend, FaceLookup faces = FaceLookup::when_needed());
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    Backend& backend();
    // The exit hook: what ends the process instead of exiting, in tests.
    void set_exit_hook(std::function<void(int code)> hook);

private:
    std::unique_ptr<Platform> m_platform;
};

} // namespace platform
