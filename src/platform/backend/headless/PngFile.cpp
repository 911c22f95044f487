/*
 * Saves a surface as a PNG file and loads one back, through libpng. Writing uses the row-by-row
 * interface, whose errors arrive as a jump back to setjmp; reading uses the simplified png_image
 * interface, which reports them by return value. Both turn failure into false.
 */
#include "PngFile.h"

#include <cstdio>
#include <memory>
#include <png.h>
#include <vector>

namespace platform {

namespace {
struct FileCloser {
    // unique_ptr doesn't call its deleter for a null pointer, so a failed fopen never reaches
    // fclose.
    void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;
}

bool write_png(const std::string& path, const Surface& surface)
{
    File file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Null when either structure could not be made; the destroy call accepts a null png.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Three bytes a pixel, one row at a time. It is built before setjmp, so that a jump back
    // doesn't skip its destructor.
    std::vector<png_byte> row(static_cast<size_t>(surface.width()) * 3);
    // A libpng error in the calls below lands here a second time with a nonzero value, so this
    // must stand before the first of them.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(surface.width()), static_cast<png_uint_32>(surface.height()), 8,
        PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) {
            Color color = surface.pixel(x, y);
            // Pixel x = 2 fills bytes 6, 7 and 8.
            row[static_cast<size_t>(x) * 3] = red_of(color);
            row[static_cast<size_t>(x) * 3 + 1] = green_of(color);
            row[static_cast<size_t>(x) * 3 + 2] = blue_of(color);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool read_png(const std::string& path, Surface& surface)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    // Set after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    int width = static_cast<int>(image.width);
    int height = static_cast<int>(image.height);
    // Reached only once decoding has succeeded, so a failed read leaves the caller's surface
    // untouched.
    surface.resize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows are packed without padding: at width 10, pixel (3, 2) starts at byte (2 * 10 +
            // 3) * 3 = 69.
            const png_byte* pixel = &pixels[(static_cast<size_t>(y) * width + x) * 3];
            surface.set_pixel(x, y, rgb(pixel[0], pixel[1], pixel[2]));
        }
    return true;
}

} // namespace platform
