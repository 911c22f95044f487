#pragma once

// What the controls may ask of the window room beyond the program's calls.
// A control reads a window through window_of and changes it only through
// these calls, so that whatever a change must bring along (the desktop told,
// the frame drawn again) stays with the window room.

#include "Control.h"
#include "Window.h"

#include <string>

namespace platform {

// The window behind a handle, to read; nullptr when the handle names none.
const Window* window_of(Handle window);
// The control attached to a window, or nullptr.
Control* control_behind(Handle window);

// Shows a top-level window where it is without raising or activating it, as
// a menu that drops down from a window leaves that window active.
void show_without_activation(Handle window);
// Takes the text a control has edited as the window's text, without the
// set-text message that would hand it back to the control.
void set_text_quietly(Handle window, std::string text);
// Draws the frame of a top-level window at once, for a loop that holds the
// thread (a tracked menu bar), and has the desktop take it at the next present.
void redraw_frame(Handle window);
// Typing goes to this text field from now on, or (0) to no text field; the
// desktop hears where it lies, for its on-screen keyboard.
void set_text_entry(Handle field);
// The menu shown in a top-level window's menu bar (0: none); the frame is
// drawn again, and the inner area changes with the bar.
void set_window_menu(Handle window, Handle menu);

} // namespace platform
