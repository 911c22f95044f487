#pragma once

namespace platform {

// Xlib ends the process on any protocol error unless told otherwise. A
// request about a window that has gone is a race, with the window manager
// (a frame destroyed while SDL still asks about it) or within SDL (a wake-up
// sent on a second connection to a window just closed), never a fault of the
// program, and must not end a drill before its report is written. Such
// errors are noted on stderr and passed over; every other error still ends
// the process.
//
// To be called before SDL opens its video: SDL keeps the handler it finds
// and puts it back when it closes, which is when errors about its last
// requests (a wake-up sent to a window being closed) are read.
void pass_over_errors_about_gone_windows();

} // namespace platform
