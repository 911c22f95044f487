#include "Font.h"

#include "Codepage.h"
#include "FontFace.h"
#include "Utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>
#include <utility>

namespace platform {

namespace {

// Hinted outlines give whole-pixel advances and stems that sit on pixel rows.
// FreeType's default TrueType hinting snaps only vertically; the older full
// hinting would be sharper sideways but thins bold stems to one pixel at the
// system font's size, and the drill's text would no longer look bold.
constexpr FT_Int32 LOAD_FLAGS = FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL;

// Control characters take no room and show nothing, so that a stray line
// break in a one-line text does not turn into a box.
bool is_control(char32_t code_point)
{
    return code_point < 0x20 || (code_point >= 0x7F && code_point < 0xA0);
}

int scaled_and_rounded(long font_units, int pixels_per_em, int units_per_em)
{
    return static_cast<int>((2 * font_units * pixels_per_em + units_per_em) / (2L * units_per_em));
}

int whole_pixels(FT_Pos value_26_6)
{
    return static_cast<int>((value_26_6 + 32) >> 6);
}

} // namespace

std::unique_ptr<Font> Font::make(std::shared_ptr<FontFace> face, int cell_height)
{
    FT_Size size = nullptr;
    if (!face || FT_New_Size(face->handle(), &size) != 0)
        return nullptr;
    std::unique_ptr<Font> font(new Font(std::move(face), size));
    if (!font->set_cell_height(cell_height))
        return nullptr;
    int letters = 0;
    for (char letter = 'a'; letter <= 'z'; ++letter)
        letters += font->advance(static_cast<char32_t>(letter));
    font->m_metrics.average_char_width = (letters + 13) / 26;
    return font;
}

Font::Font(std::shared_ptr<FontFace> face, FT_SizeRec_* size)
    : m_face(std::move(face))
    , m_size(size)
{
}

Font::~Font()
{
    FT_Done_Size(m_size);
}

bool Font::is_bold() const
{
    return m_face->is_bold();
}

const std::string& Font::face_path() const
{
    return m_face->path();
}

const std::string& Font::family() const
{
    return m_face->family();
}

// Faces give their cell as ascent and descent in font units, and many of them
// only scale to whole pixels per em. So the size is the whole number of pixels
// per em whose rounded ascent + descent comes closest to the cell height
// (the smaller one on a tie, so the ink fits), and the descent's rounding
// decides where the baseline sits.
bool Font::set_cell_height(int cell_height)
{
    FT_Face face = m_face->handle();
    int units_per_em = face->units_per_EM;
    long ascender = face->ascender;
    long descender = -static_cast<long>(face->descender);
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        ascender = os2->usWinAscent;
        descender = os2->usWinDescent;
    }
    if (ascender + descender <= 0)
        return false;

    int estimate = static_cast<int>(static_cast<long>(cell_height) * units_per_em / (ascender + descender));
    int best_size = 0;
    int best_error = INT_MAX;
    for (int size = std::max(1, estimate - 2); size <= estimate + 3; ++size) {
        int extent = scaled_and_rounded(ascender, size, units_per_em)
            + scaled_and_rounded(descender, size, units_per_em);
        int error = std::abs(extent - cell_height);
        if (error < best_error) {
            best_error = error;
            best_size = size;
        }
    }
    if (FT_Activate_Size(m_size) != 0 || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(best_size)) != 0)
        return false;
    int descent = std::min(scaled_and_rounded(descender, best_size, units_per_em), cell_height - 1);
    m_metrics.height = cell_height;
    m_metrics.descent = descent;
    m_metrics.ascent = cell_height - descent;
    return true;
}

Font::Measured& Font::slot(char32_t code_point) const
{
    return code_point < m_latin.size() ? m_latin[code_point] : m_other[code_point];
}

// Loads the character's glyph into the face's slot at this font's size; the
// face is shared, so the size is made the active one first.
bool Font::load(char32_t code_point) const
{
    if (is_control(code_point))
        return false;
    FT_Face face = m_face->handle();
    return FT_Activate_Size(m_size) == 0
        && FT_Load_Glyph(face, FT_Get_Char_Index(face, code_point), LOAD_FLAGS) == 0;
}

int Font::advance(char32_t code_point) const
{
    Measured& measured = slot(code_point);
    if (measured.advance == UNMEASURED)
        measured.advance
            = static_cast<int16_t>(load(code_point) ? whole_pixels(m_face->handle()->glyph->advance.x) : 0);
    return measured.advance;
}

int Font::max_char_width() const
{
    int widest = 0;
    for (int byte = 0; byte < 256; ++byte)
        widest = std::max(widest, advance(Codepage::to_unicode(static_cast<uint8_t>(byte))));
    return widest;
}

int Font::text_width(std::string_view text) const
{
    int width = 0;
    for (size_t index = 0; index < text.size();)
        width += advance(utf8::decode(text, index));
    return width;
}

const Font::Glyph& Font::glyph(char32_t code_point) const
{
    Measured& measured = slot(code_point);
    if (!measured.glyph)
        measured.glyph = std::make_unique<Glyph>(render(code_point));
    return *measured.glyph;
}

Font::Glyph Font::render(char32_t code_point) const
{
    Glyph glyph;
    if (!load(code_point) || FT_Render_Glyph(m_face->handle()->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return glyph;
    const FT_GlyphSlot slot = m_face->handle()->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
        return glyph;

    // Rows outside the cell are dropped, so that no line's ink reaches into the next.
    int top = m_metrics.ascent - slot->bitmap_top;
    int rows = static_cast<int>(bitmap.rows);
    int first_row = std::max(0, -top);
    int end_row = std::min(rows, m_metrics.height - top);
    glyph.left = slot->bitmap_left;
    glyph.top = top + first_row;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = std::max(0, end_row - first_row);
    glyph.coverage.reserve(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.height));
    for (int row = first_row; row < end_row; ++row) {
        const unsigned char* source = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
        for (int column = 0; column < glyph.width; ++column) {
            if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
                glyph.coverage.push_back(source[column]);
            else
                glyph.coverage.push_back((source[column / 8] & (0x80 >> (column % 8))) ? 255 : 0);
        }
    }
    return glyph;
}

void Font::draw_glyph(Painter& painter, int x, int y_top, char32_t code_point, Color color) const
{
    const Glyph& shape = glyph(code_point);
    const uint8_t* coverage = shape.coverage.data();
    for (int row = 0; row < shape.height; ++row) {
        for (int column = 0; column < shape.width; ++column, ++coverage) {
            if (*coverage != 0)
                painter.blend_pixel(x + shape.left + column, y_top + shape.top + row, color, *coverage);
        }
    }
}

const Font& Font::scaled(int scale) const
{
    auto& slot = m_scaled[scale];
    if (!slot)
        slot = make(m_face, m_metrics.height * scale);
    return slot ? *slot : *this;
}

// At a scale the pen still moves by this font's advances, scaled, so that a
// text takes exactly the room it was measured to take; only the shapes come
// from the larger size.
int Font::draw(Painter& painter, int x, int y_top, std::string_view text, Color color) const
{
    int scale = painter.scale();
    const Font& shapes = scale > 1 ? scaled(scale) : *this;
    std::optional<Painter> device;
    if (scale > 1)
        device.emplace(painter.in_device_pixels());
    Painter& target = device ? *device : painter;
    int pen = x;
    for (size_t index = 0; index < text.size();) {
        char32_t code_point = utf8::decode(text, index);
        shapes.draw_glyph(target, pen * scale, y_top * scale, code_point, color);
        pen += advance(code_point);
    }
    return pen - x;
}

} // namespace platform
