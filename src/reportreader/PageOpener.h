#pragma once

#include <string>

namespace reportreader {

// Shows the page in the user's browser and waits for the program that
// opens it; false, said on stderr with the page's name as shown, when it
// cannot. Each target builds its own: in the browser there is no other
// program to start, and its page shows --html's output itself.
bool show_in_browser(const std::string& page, const std::string& shown_name);

} // namespace reportreader
