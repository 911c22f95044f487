#pragma once

#include "platform/window/Message.h"

#include <functional>

namespace platform {

// The loop of a modal box: only the box's own messages are taken (the other
// windows' wait), the box holds the mouse, and dialog keys move among its
// buttons. It runs until finished() says so or the box is gone; Escape calls
// on_escape, since what Escape means is the box's to say.
void run_modal_loop(Handle box, const std::function<bool()>& finished, const std::function<void()>& on_escape);

} // namespace platform
