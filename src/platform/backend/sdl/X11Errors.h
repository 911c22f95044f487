#pragma once

namespace platform {

// Xlib ends the process on any protocol error unless told otherwise. A
// request about a window that has gone is a race, with the window manager
// (a frame destroyed while SDL still asks about it), with another program
// (a window destroyed under the program, drawn in before the program heard
// of it) or within SDL (a wake-up sent on a second connection to a window
// just closed), never a fault of the program, and must not end a drill
// before its report is written. Such errors are noted on stderr and passed
// over; every other error still ends the process.
//
// To be called before SDL opens its video: SDL keeps the handler it finds
// and puts it back when it closes, which is when errors about its last
// requests (a wake-up sent to a window being closed) are read.
void pass_over_errors_about_gone_windows();

// Xlib ends the process, too, when the connection to the display breaks
// (the X server ended, another client killed the connection). From then on
// the handler is called instead, on the thread that made the display
// connection, where it found the break; it must end the process without
// another word to the display, which would find the break again. A break
// found on any other thread (SDL's wake-up from a second thread) waits there
// for the first one's end.
void on_display_lost(void (*handler)(void* data), void* data);

} // namespace platform
