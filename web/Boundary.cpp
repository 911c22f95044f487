// Writes the numbers the page's script and the program share, from their
// one definition (platform/backend/web/WebBoundary.h), as the script's
// numbrioBoundary: run by the build, its output is a part of the program's
// script. Usage: boundary OUTPUT.js

#include "platform/backend/web/WebBoundary.h"

#include <cstdio>
#include <string>

namespace {

template<size_t N>
std::string table(const char* name, const platform::web::Named (&entries)[N])
{
    std::string text = std::string("  ") + name + ": Object.freeze({";
    for (size_t i = 0; i < N; ++i)
        text += std::string(i ? ", " : " ") + entries[i].name + ": " + std::to_string(entries[i].value);
    return text + " }),\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: boundary OUTPUT.js\n");
        return 2;
    }
    using namespace platform::web;
    std::string script = "// Made by the build from src/platform/backend/web/WebBoundary.h: change it there.\n"
                         "const numbrioBoundary = Object.freeze({\n";
    script += table("type", EVENT_TYPES) + table("field", EVENT_FIELDS) + table("key", KEYS)
        + table("button", BUTTONS) + table("modifier", MODIFIERS);
    script += "});\n";
    std::FILE* file = std::fopen(argv[1], "wb");
    if (!file || std::fwrite(script.data(), 1, script.size(), file) != script.size() || std::fclose(file) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
