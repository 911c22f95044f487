#pragma once

#include <string>
#include <string_view>

namespace reportreader {

// Puts bytes in a file whole or not at all: they are written to a new file
// beside it, which then takes its name, so a failure leaves the file as it
// was. A link is written through to the file it leads to, which keeps its
// mode; a new file gets the mode the umask leaves. False, with errno set,
// when it could not be done.
bool replace_file(const std::string& name, std::string_view bytes);

} // namespace reportreader
