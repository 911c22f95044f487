#pragma once

namespace platform {

// The page's pointer, keys and the strip's buttons, queued as the
// platform's raw input from the moment this is called.
void listen_for_input();

} // namespace platform
