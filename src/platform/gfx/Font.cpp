#include "Font.h"

#include "Codepage.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <optional>
#include <utility>

namespace platform {

// FreeType's library object. Every font holds it, so it outlives the last face.
class FontLibrary {
public:
    static std::shared_ptr<FontLibrary> instance()
    {
        static std::shared_ptr<FontLibrary> library = create();
        return library;
    }

    ~FontLibrary() { FT_Done_FreeType(m_library); }
    FT_Library handle() const { return m_library; }

private:
    static std::shared_ptr<FontLibrary> create()
    {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0)
            return nullptr;
        return std::shared_ptr<FontLibrary>(new FontLibrary(library));
    }
    explicit FontLibrary(FT_Library library)
        : m_library(library)
    {
    }

    FT_Library m_library = nullptr;
};

namespace {

constexpr int MAX_CELL_HEIGHT = 1024;
// Hinted outlines give whole-pixel advances and stems that sit on pixel rows.
// FreeType's default TrueType hinting snaps only vertically; the older full
// hinting would be sharper sideways but thins bold stems to one pixel at the
// system font's size, and the drill's text would no longer look bold.
constexpr FT_Int32 LOAD_FLAGS = FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL;

struct FaceFile {
    std::string path;
    int index = 0;
};

std::optional<FaceFile> match_with_fontconfig(bool bold)
{
    if (!FcInit())
        return std::nullopt;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    if (!pattern)
        return std::nullopt;
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return std::nullopt;
    std::optional<FaceFile> found;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        int index = 0;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        found = FaceFile { reinterpret_cast<const char*>(file), index };
    }
    FcPatternDestroy(match);
    return found;
}

// Where to look, best first. The match is remembered: it depends only on the
// weight, and asking fontconfig costs more than opening the file.
std::vector<FaceFile> face_candidates(bool bold)
{
    static std::map<bool, std::optional<FaceFile>> matches;
    auto known = matches.find(bold);
    if (known == matches.end())
        known = matches.emplace(bold, match_with_fontconfig(bold)).first;
    std::vector<FaceFile> candidates;
    if (known->second)
        candidates.push_back(*known->second);
    candidates.push_back({ bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        0 });
    return candidates;
}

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

std::shared_ptr<Font> Font::open(int cell_height, bool bold)
{
    if (cell_height < 1 || cell_height > MAX_CELL_HEIGHT)
        return nullptr;
    static std::map<std::pair<int, bool>, std::shared_ptr<Font>> opened;
    auto key = std::make_pair(cell_height, bold);
    if (auto found = opened.find(key); found != opened.end())
        return found->second;
    std::shared_ptr<FontLibrary> library = FontLibrary::instance();
    if (!library)
        return nullptr;
    for (const FaceFile& file : face_candidates(bold)) {
        FT_Face face = nullptr;
        if (FT_New_Face(library->handle(), file.path.c_str(), file.index, &face) != 0)
            continue;
        std::shared_ptr<Font> font(new Font(library, face, file.path, bold));
        if (!font->set_cell_height(cell_height))
            continue;
        font->measure_advances();
        opened.emplace(key, font);
        return font;
    }
    return nullptr;
}

Font::Font(std::shared_ptr<FontLibrary> library, FT_FaceRec_* face, std::string path, bool bold)
    : m_library(std::move(library))
    , m_face(face)
    , m_face_path(std::move(path))
    , m_bold(bold)
{
}

Font::~Font()
{
    FT_Done_Face(m_face);
}

// Faces give their cell as ascent and descent in font units, and many of them
// only scale to whole pixels per em. So the size is the whole number of pixels
// per em whose rounded ascent + descent comes closest to the cell height
// (the smaller one on a tie, so the ink fits), and the descent's rounding
// decides where the baseline sits.
bool Font::set_cell_height(int cell_height)
{
    if (!FT_IS_SCALABLE(m_face) || m_face->units_per_EM == 0)
        return false;
    int units_per_em = m_face->units_per_EM;
    long ascender = m_face->ascender;
    long descender = -static_cast<long>(m_face->descender);
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(m_face, FT_SFNT_OS2));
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
    if (FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(best_size)) != 0)
        return false;
    int descent = std::min(scaled_and_rounded(descender, best_size, units_per_em), cell_height - 1);
    m_metrics.height = cell_height;
    m_metrics.descent = descent;
    m_metrics.ascent = cell_height - descent;
    return true;
}

unsigned Font::glyph_index(uint8_t byte) const
{
    return FT_Get_Char_Index(m_face, Codepage::to_unicode(byte));
}

void Font::measure_advances()
{
    for (int byte = 0; byte < 256; ++byte) {
        auto code = static_cast<uint8_t>(byte);
        if (is_control(Codepage::to_unicode(code)) || FT_Load_Glyph(m_face, glyph_index(code), LOAD_FLAGS) != 0)
            continue;
        m_advances[code] = whole_pixels(m_face->glyph->advance.x);
    }
    int letters = 0;
    for (char letter = 'a'; letter <= 'z'; ++letter)
        letters += advance(static_cast<uint8_t>(letter));
    m_metrics.average_char_width = (letters + 13) / 26;
    m_metrics.max_char_width = *std::max_element(m_advances.begin(), m_advances.end());
}

int Font::text_width(std::string_view text) const
{
    int width = 0;
    for (char byte : text)
        width += advance(static_cast<uint8_t>(byte));
    return width;
}

const Font::Glyph& Font::glyph(uint8_t byte) const
{
    if (!m_glyphs[byte])
        m_glyphs[byte] = std::make_unique<Glyph>(render(byte));
    return *m_glyphs[byte];
}

Font::Glyph Font::render(uint8_t byte) const
{
    Glyph glyph;
    if (is_control(Codepage::to_unicode(byte)) || FT_Load_Glyph(m_face, glyph_index(byte), LOAD_FLAGS) != 0
        || FT_Render_Glyph(m_face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return glyph;
    const FT_GlyphSlot slot = m_face->glyph;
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

int Font::draw(Painter& painter, int x, int y_top, std::string_view text, Color color) const
{
    int pen = x;
    for (char character : text) {
        auto byte = static_cast<uint8_t>(character);
        const Glyph& shape = glyph(byte);
        const uint8_t* coverage = shape.coverage.data();
        for (int row = 0; row < shape.height; ++row) {
            for (int column = 0; column < shape.width; ++column, ++coverage) {
                if (*coverage != 0)
                    painter.blend_pixel(pen + shape.left + column, y_top + shape.top + row, color, *coverage);
            }
        }
        pen += advance(byte);
    }
    return pen - x;
}

} // namespace platform
