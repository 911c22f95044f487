#pragma once

#include <optional>

struct SDL_Window;

namespace platform {

// What SDL does not tell of an X desktop.

// The X resource Xft.dpi, the density the desktop's settings give for text;
// nothing without an X display or where it is not set.
std::optional<double> xft_dpi();

// Whether the left button is down at this moment, as the X server has it:
// by the time a press is handled, the release of a tap (press and release
// with no time between) may already have happened. On a desktop other than
// X the button counts as down.
bool left_button_down_now(SDL_Window* window);

// Asks the window manager to stop a move it was handed, for a button that
// was released before it took the pointer and so never heard of the release.
void cancel_window_manager_move(SDL_Window* window);

} // namespace platform
