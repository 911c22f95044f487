#pragma once

#include "platform/backend/Backend.h"

#include <functional>
#include <memory>

namespace platform {

// The page's desktop, with the program's files opened from the browser's
// storage and kept there.
std::unique_ptr<Backend> make_web_backend();

// The program's end as the page sees it: the files are stored, the page is
// told (its 'onEnded'), and the program rests for good, its windows and
// files still there for the page to read. Never returns.
[[noreturn]] void end_in_page(int code);

// Runs once at the first rest, before the program waits for the user.
void at_first_rest(Backend& backend, std::function<void()> hook);

} // namespace platform
