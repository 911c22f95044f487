#pragma once

#include "platform/window/Message.h"

#include <functional>

namespace platform {

// The loop of a modal box: only the box's own messages are taken (the other
// windows' wait), the box holds the mouse, and dialog keys move among its
// buttons. It runs until finished() says so or the box is gone. Escape calls
// dismiss, since what Escape means is the box's to say; so does the desktop
// closing the box (the window manager's close, another program destroying
// its window), after which the loop ends whatever dismiss chose: a box left
// open there would be invisible and hold every other window of the program.
void run_modal_loop(Handle box, const std::function<bool()>& finished, const std::function<void()>& dismiss);

} // namespace platform
