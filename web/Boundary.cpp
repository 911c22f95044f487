// Writes the numbers the page's script and the program share, from their
// one definition (platform/backend/web/WebBoundary.h), as the script's
// numbrioBoundary: run by the build, its output is a part of the program's
// script. Usage: boundary OUTPUT.js

#include "platform/backend/web/WebBoundary.h"

#include <cstdio>
#include <string>

namespace {

// A table of names; a strict one throws on a name it lacks, so that a name
// misspelt in the page's code fails where it is used instead of reading as
// undefined. The keys' table is looked up by the browser's names, and
// answers undefined for a key it lacks.
template<size_t N>
std::string table(const char* name, const platform::web::Named (&entries)[N], bool strict = true)
{
    std::string text = std::string("  ") + name + ": " + (strict ? "strict" : "Object.freeze") + "({";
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
                         "const numbrioBoundary = (() => {\n"
                         "const strict = (names) => new Proxy(Object.freeze(names), {\n"
                         "  get(target, name) {\n"
                         "    if (typeof name === 'string' && !(name in target))\n"
                         "      throw new Error(`numbrio: no ${name} in the program's names`);\n"
                         "    return target[name];\n"
                         "  },\n"
                         "});\n"
                         "return Object.freeze({\n";
    script += table("type", EVENT_TYPES) + table("field", EVENT_FIELDS) + table("key", KEYS, false)
        + table("button", BUTTONS) + table("modifier", MODIFIERS);
    script += "});\n})();\n";
    std::FILE* file = std::fopen(argv[1], "wb");
    if (!file || std::fwrite(script.data(), 1, script.size(), file) != script.size() || std::fclose(file) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
