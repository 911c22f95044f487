#pragma once

#include "platform/Api.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/window/Platform.h"

namespace platform {

inline HeadlessBackend& headless_backend()
{
    return static_cast<HeadlessBackend&>(Platform::current().backend());
}

// What the desktop shows once what was drawn has been presented, as it is
// whenever the program waits for input.
inline Surface screenshot()
{
    present_changed_windows();
    return headless_backend().screenshot();
}

inline Surface window_shot(Handle window)
{
    present_changed_windows();
    return headless_backend().window_shot(top_level_of(window));
}

} // namespace platform
