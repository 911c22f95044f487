#pragma once

#include "Painter.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct FT_SizeRec_;

namespace platform {

class FontFace;

// One face at one cell height, rendered anti-aliased, for UTF-8 text. Every
// advance is a whole number of pixels, so the width that measuring reports is
// exactly what drawing moves by. Fonts come from a FontLibrary; every size of
// a face shares the one loaded file.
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
    };

    // Nothing when the face cannot be sized to cell_height.
    static std::unique_ptr<Font> make(std::shared_ptr<FontFace> face, int cell_height);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const Metrics& metrics() const { return m_metrics; }
    bool is_bold() const;
    const std::string& face_path() const;
    const std::string& family() const;

    // Measured when first asked for: most fonts only ever see digits and a few letters.
    int advance(char32_t code_point) const;
    int text_width(std::string_view text) const;
    // The widest advance among the 256 characters of Windows-1252.
    int max_char_width() const;
    // Blends the text onto the painter with the top of its cell at y_top and
    // returns how far it advanced. Ink may overhang the advance by a pixel
    // but never leaves the cell vertically. On a painter that scales, each
    // glyph is drawn by the same face at the larger size, at its scaled place.
    int draw(Painter& painter, int x, int y_top, std::string_view text, Color color) const;

private:
    static constexpr int16_t UNMEASURED = -1;
    struct Glyph {
        // Where the bitmap's top-left lies from the pen position on the cell's top.
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        std::vector<uint8_t> coverage;
    };

    Font(std::shared_ptr<FontFace> face, FT_SizeRec_* size);
    bool set_cell_height(int cell_height);
    struct Measured {
        int16_t advance = UNMEASURED;
        std::unique_ptr<Glyph> glyph;
    };
    Measured& slot(char32_t code_point) const;
    bool load(char32_t code_point) const;
    const Glyph& glyph(char32_t code_point) const;
    Glyph render(char32_t code_point) const;
    void draw_glyph(Painter& painter, int x, int y_top, char32_t code_point, Color color) const;
    const Font& scaled(int scale) const;

    std::shared_ptr<FontFace> m_face;
    FT_SizeRec_* m_size = nullptr;
    Metrics m_metrics;
    // Rendered on first use: most fonts draw only digits and a few letters.
    // Latin-1 sits in a table; the other scripts in a map.
    mutable std::array<Measured, 256> m_latin;
    mutable std::unordered_map<char32_t, Measured> m_other;
    // The same face at whole multiples of the cell height, for painters that scale.
    mutable std::map<int, std::unique_ptr<Font>> m_scaled;
};

} // namespace platform
