// Writes the program's icon into a hicolor icon theme folder: a PNG at each
// of the usual sizes and the scalable SVG, all drawn from the shapes the
// program draws its window icon with.
//
// Usage: numbrio_icon_export FOLDER NAME SIZE...
//   makes FOLDER/SIZExSIZE/apps/NAME.png for each size and
//   FOLDER/scalable/apps/NAME.svg

#include "platform/gfx/BuiltinIcons.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <png.h>
#include <string>
#include <vector>

namespace {

// Gives false when libpng could not write the file; the caller reports it.
bool write_icon_png(const std::filesystem::path& path, const platform::IconImage& image)
{
    std::vector<png_byte> bytes;
    // Four bytes a pixel: a 48 pixel icon takes 48 * 48 * 4 = 9216. The cast comes first so that
    // the product is not formed in int.
    bytes.reserve(static_cast<size_t>(image.size()) * image.size() * 4);
    // Rows go top to bottom without padding, the layout that the row stride of 0 below stands for.
    for (int y = 0; y < image.size(); ++y) {
        for (int x = 0; x < image.size(); ++x) {
            platform::Color color = image.color_at(x, y);
            auto alpha = image.alpha_at(x, y);
            bytes.insert(bytes.end(), { platform::red_of(color), platform::green_of(color), platform::blue_of(color), alpha });
        }
    }
    // libpng's simplified interface wants the structure zeroed and its version set before use.
    png_image png {};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.size());
    png.height = static_cast<png_uint_32>(image.size());
    png.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&png, path.c_str(), 0, bytes.data(), 0, nullptr) != 0;
}

bool write_text(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
    // Flushing here brings out a failed write while it can still be returned; left to the
    // destructor, the error would be lost.
    return static_cast<bool>(file.flush());
}

} // namespace

// Returns 2 for wrong usage and 1 at the first icon that cannot be written, leaving those already
// made in place. With a folder and a name but no sizes it writes the SVG alone.
int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs("usage: numbrio_icon_export FOLDER NAME SIZE...\n", stderr);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::string name = argv[2];
    const platform::IconDrawing drawing = platform::builtin_icon_drawing(platform::BuiltinIcon::application);
    for (int index = 3; index < argc; ++index) {
        // Text without a leading number gives 0, which the size test below turns into an error.
        int size = std::atoi(argv[index]);
        std::filesystem::path place = folder / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::filesystem::create_directories(place);
        // The size is tested first, so that nothing is rendered for zero or a negative number.
        if (size <= 0 || !write_icon_png(place / (name + ".png"), platform::render_icon(drawing, size))) {
            std::fprintf(stderr, "numbrio_icon_export: cannot write the %s pixel icon into %s\n", argv[index], place.c_str());
            return 1;
        }
    }
    std::filesystem::path scalable = folder / "scalable" / "apps";
    std::filesystem::create_directories(scalable);
    if (!write_text(scalable / (name + ".svg"), platform::icon_svg(drawing))) {
        std::fprintf(stderr, "numbrio_icon_export: cannot write the scalable icon into %s\n", scalable.c_str());
        return 1;
    }
    return 0;
}
