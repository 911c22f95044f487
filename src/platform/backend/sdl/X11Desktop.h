#pragma once

#include <cstdint>
#include <optional>
#include <vector>

struct SDL_Window;
union SDL_Event;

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

// Moves a window that is not shown, without waiting to see it moved. Under a
// window manager the move of a top-level window goes by way of it even then,
// and SDL's own move polls for the outcome in steps of ten milliseconds.
// Gives false on a desktop other than X, where SDL's move is the one to use.
bool move_hidden_window(SDL_Window* window, int x, int y);

// Waits, a short while at most, until the window manager has let go of a
// window that was withdrawn: a window manager that lags behind (on a busy
// machine) would otherwise withdraw it only after it was asked for its states
// and place again, wiping both, and the alert would be mapped neither above
// the other windows nor where it belongs. Without a window manager, or on a
// desktop other than X, it returns at once.
void wait_until_let_go(SDL_Window* window);

// Asks again for the states SDL made the window with: above the others, off
// the task bar and the pager. A window manager takes them away from a window
// that is withdrawn, as it should, so one shown again asks before it is mapped.
void ask_for_window_states(SDL_Window* window);
// Asks for the same states once the window is mapped again: a window manager
// that let it go only after it was asked for them before the map (one that
// lagged behind, or had not finished taking it when it went) maps it without.
void keep_window_states(SDL_Window* window);

// SDL does not tell of a window that another program destroyed (a window
// manager's kill, a tool that closes windows); the X event that does is let
// through SDL's queue, and every other X event of its kind kept out of it.
void hear_of_destroyed_windows();
// The X window that the event says was destroyed; 0 for any other event.
unsigned long destroyed_window(const SDL_Event& event);
// Readies SDL to destroy a window that another program destroyed already:
// SDL hides a window before it destroys it, and, unable to ask about one
// that is no more, may wait for its unmap for ever; the unmap is put in its
// queue beforehand (an unmap of a window it no longer knows it passes over).
void ready_to_destroy_gone_window(SDL_Window* window);
// The X window behind an SDL window; 0 on a desktop other than X.
unsigned long x11_window(SDL_Window* window);

// What the window manager did to the desktop, as the root window's
// properties of the extended hints tell it: which window it made active
// and how it stacked the windows it manages. Heard of once asked for, by way
// of any of the program's windows; without a window manager that keeps them
// (or on a desktop other than X) nothing is heard.
void hear_of_window_manager(SDL_Window* window);
enum class WindowManagerNews : uint8_t {
    none,
    active_window,
    stacking,
};
WindowManagerNews window_manager_news(const SDL_Event& event);
// The active window; 0 when none is, or nobody says.
unsigned long active_x_window(SDL_Window* window);
// The managed windows, bottom first.
std::vector<unsigned long> x_stacking(SDL_Window* window);

} // namespace platform
