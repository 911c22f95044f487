#include "reportreader/ReportFiles.h"

#include <cstdio>
#include <sys/stat.h>

namespace reportreader {

std::optional<std::string> read_whole_file(const std::string& name)
{
    std::FILE* file = name == "-" ? stdin : std::fopen(name.c_str(), "rb");
    if (!file)
        return std::nullopt;
    std::string bytes;
    // Room for the whole file at once: a report of many runs is tens of megabytes.
    struct stat status {};
    if (fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode))
        bytes.reserve(static_cast<size_t>(status.st_size));
    char buffer[65536];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, count);
    bool failed = std::ferror(file);
    if (file != stdin)
        std::fclose(file);
    if (failed)
        return std::nullopt;
    return bytes;
}

} // namespace reportreader
