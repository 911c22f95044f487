#pragma once

// The window room's own helpers about windows, private to window/: the
// controls read and change windows through ControlAccess.h.

#include "Platform.h"
#include "Window.h"

namespace platform::internal {

inline Platform& state() { return Platform::current(); }
inline Window* find_window(Handle handle)
{
    return Platform::exists() ? Platform::current().window(handle) : nullptr;
}

Window* top_level(Window& window);
// Where the window's inner (0, 0) lies in its top-level window's framebuffer.
Point inner_origin_in_framebuffer(const Window& window);
// The part of the framebuffer the window may draw in: its inner area cut by
// every parent's, in framebuffer coordinates.
Rect framebuffer_clip(const Window& window);
// Shown, with every parent shown, and its top-level window not minimised.
bool is_showing(const Window& window);
// The deepest window at a point of the screen inside one shown top-level
// window, or 0 when the point is outside it.
Handle window_from_point_in(Handle top, Point screen);
void mark_changed(Window& window);
// Keeps the topmost windows above the others in the z-order.
void keep_topmost_on_top();
// Drops a window that goes from the focus, the capture, the active place and
// the queue.
void forget_window(Window& window);
// Activates the highest shown top-level window, or none.
void activate_topmost_showing_window();
// What the desktop's window manager did, which the platform follows without
// asking the desktop for anything again: it made a shown window active, or
// with 0 another program's; it stacked the shown windows in that order,
// bottom first (the windows it leaves out keep their places).
void follow_desktop_activation(Handle window);
void follow_desktop_stacking(const std::vector<Handle>& order);

// Takes the desktop's high contrast as it stands now; when it changed,
// every window is drawn anew in the other scheme.
void follow_desktop_look();

// Draws the frame (border, caption, menu bar) of a top-level window.
void paint_frame(Window& window);

// Tells the desktop of a top-level window's place, title, state and z-order;
// of every top-level window's, after the order changed.
void sync_desktop(Window& window);
void sync_desktop_order();
// Draws the frame and hands the whole framebuffer to the desktop.
void present_to_desktop(Window& window);
// Takes the desktop's new scale and screen: every window drawn again at the
// scale and put back on the screen (ScreenFit.cpp).
void fit_windows_to_screen();

} // namespace platform::internal
