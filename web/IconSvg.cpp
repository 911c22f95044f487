// Writes the program's icon as SVG, for the page and its manifest.
// Usage: numbrio_web_icon FILE

#include "platform/gfx/IconDrawing.h"
#include "platform/gfx/BuiltinIcons.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: numbrio_web_icon FILE\n", stderr);
        return 2;
    }
    std::string svg = platform::icon_svg(platform::builtin_icon_drawing(platform::BuiltinIcon::application));
    std::FILE* file = std::fopen(argv[1], "wb");
    bool written = file && std::fwrite(svg.data(), 1, svg.size(), file) == svg.size();
    if (file && std::fclose(file) != 0)
        written = false;
    if (!written) {
        std::fprintf(stderr, "numbrio_web_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
