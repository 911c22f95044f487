#pragma once

#include <optional>
#include <string>

namespace reportreader {

// The whole of a file ("-" is standard input), or nothing when it cannot be
// read; errno then tells why.
std::optional<std::string> read_whole_file(const std::string& name);

} // namespace reportreader
