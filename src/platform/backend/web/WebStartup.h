#pragma once

#include "platform/backend/Backend.h"

#include <functional>
#include <memory>

namespace platform {

// The page's desktop, with the program's files kept in the browser's
// storage; its scale fits the main window of that outer size.
std::unique_ptr<Backend> make_web_backend(Rect main_window);

// Waits for the program's files to be read back from the browser's storage
// (web/storage.js) and makes their folder the current one, where the
// program keeps its settings and its report, as when run from the checkout
// on the desktop: before the program reads any.
void open_home_folder();

// The program's end as the page sees it: the files are stored, the page is
// told (its 'onEnded'), and the program rests for good, its windows and
// files still there for the page to read. Never returns.
[[noreturn]] void end_in_page(int code);

// Runs once at the first rest, before the program waits for the user.
void at_first_rest(Backend& backend, std::function<void()> hook);

} // namespace platform
