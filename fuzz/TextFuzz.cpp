// Text layout and drawing with any bytes and any format: the first bytes
// give the format, the wrap width and the rectangle, the rest is the text.
// Nothing may be drawn outside the rectangle, and a single line stays one.

#include "platform/gfx/Font.h"
#include "platform/gfx/FontLibrary.h"
#include "platform/gfx/TextLayout.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

constexpr int SIZE = 64;
constexpr platform::Color PAPER = platform::rgb(1, 2, 3);

void check(bool condition)
{
    if (!condition)
        std::abort();
}

int signed_byte(uint8_t byte) { return static_cast<int8_t>(byte); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static platform::FontLibrary fonts;
    static std::shared_ptr<platform::Font> font = fonts.open(16, true);
    if (!font || size < 6)
        return 0;
    unsigned format = data[0] & 0x3F;
    int wrap_width = signed_byte(data[1]) * 4;
    platform::Rect rect { signed_byte(data[2]), signed_byte(data[3]), signed_byte(data[4]), signed_byte(data[5]) };
    std::string_view text(reinterpret_cast<const char*>(data + 6), size - 6);

    platform::TextLayout layout(*font, text, format, wrap_width);
    platform::TextExtent extent = layout.extent();
    check(extent.width >= 0 && extent.height == static_cast<int>(layout.lines().size()) * font->metrics().height);
    if (format & platform::TEXT_SINGLE_LINE)
        check(layout.lines().size() == 1);
    check(platform::measure_text(*font, text, format, wrap_width) == extent);

    platform::Surface surface(SIZE, SIZE, PAPER);
    platform::Painter painter(surface);
    platform::draw_text(painter, *font, rect, text, format, platform::rgb(0, 0, 0),
        (data[0] & 0x40) ? std::optional<platform::Color>(platform::rgb(255, 255, 0)) : std::nullopt);
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x)
            if (x < rect.left || x >= rect.right || y < rect.top || y >= rect.bottom)
                check(surface.pixel(x, y) == PAPER);
    return 0;
}
