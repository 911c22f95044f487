#pragma once

#include "Painter.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct FT_FaceRec_;

namespace platform {

class FontLibrary;

// One face at one cell height, rendered anti-aliased, for 8-bit text. Every
// advance is a whole number of pixels, so the width that measuring reports is
// exactly what drawing moves by.
class Font {
public:
    struct Metrics {
        int ascent = 0;
        int descent = 0;
        // The cell height, ascent + descent.
        int height = 0;
        // The mean advance of the lowercase letters a..z, rounded: the unit by
        // which dialogs and message boxes size themselves.
        int average_char_width = 0;
        // The widest advance among the 256 bytes.
        int max_char_width = 0;
    };

    // The sans-serif face, bold or regular, sized so that ascent + descent is
    // exactly cell_height pixels. Opening the same height and weight again
    // gives the same font. Returns nullptr when no face can be loaded.
    static std::shared_ptr<Font> open(int cell_height, bool bold);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const Metrics& metrics() const { return m_metrics; }
    bool is_bold() const { return m_bold; }
    const std::string& face_path() const { return m_face_path; }

    int advance(uint8_t byte) const { return m_advances[byte]; }
    int text_width(std::string_view text) const;
    // Blends the text onto the painter with the top of its cell at y_top and
    // returns how far it advanced. Ink may overhang the advance by a pixel
    // but never leaves the cell vertically.
    int draw(Painter& painter, int x, int y_top, std::string_view text, Color color) const;

private:
    struct Glyph {
        // Where the bitmap's top-left lies from the pen position on the cell's top.
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        std::vector<uint8_t> coverage;
    };

    Font(std::shared_ptr<FontLibrary> library, FT_FaceRec_* face, std::string path, bool bold);
    bool set_cell_height(int cell_height);
    void measure_advances();
    unsigned glyph_index(uint8_t byte) const;
    const Glyph& glyph(uint8_t byte) const;
    Glyph render(uint8_t byte) const;

    std::shared_ptr<FontLibrary> m_library;
    FT_FaceRec_* m_face = nullptr;
    std::string m_face_path;
    bool m_bold = false;
    Metrics m_metrics;
    std::array<int, 256> m_advances {};
    // Rendered on first use: most fonts draw only digits and a few letters.
    mutable std::array<std::unique_ptr<Glyph>, 256> m_glyphs;
};

} // namespace platform
