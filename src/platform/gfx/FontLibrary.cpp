#include "FontLibrary.h"

#include "FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>

namespace platform {

namespace {

// Where the stand-in lies when fontconfig lists none of the families.
constexpr const char* STAND_IN_FILES[] = { "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" };

// A face taken from its usual place without fontconfig is taken only when
// it names itself as the family and weight wanted, upright.
bool is_face_of(const FontFace& face, const std::string& family, bool bold)
{
    FT_Face handle = face.handle();
    bool is_bold = (handle->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    bool is_italic = (handle->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    // The null test comes first because comparing a std::string with a null pointer is undefined.
    return handle->family_name && family == handle->family_name && is_bold == bold && !is_italic;
}

} // namespace

FontLibrary::FontLibrary(std::string fontconfig_file)
    : FontLibrary(FaceLookup::when_needed(std::move(fontconfig_file)))
{
}

// If FreeType cannot start, m_freetype is null and every FontFace::load returns nullptr.
FontLibrary::FontLibrary(FaceLookup lookup)
    : m_lookup(std::move(lookup))
    , m_freetype(FreeTypeLibrary::create())
{
}

FontLibrary::~FontLibrary()
{
    m_fonts.clear();
    m_faces.clear();
}

std::shared_ptr<Font> FontLibrary::open(int cell_height, bool bold)
{
    if (cell_height < 1 || cell_height > MAX_CELL_HEIGHT)
        return nullptr;
    auto key = std::make_pair(cell_height, bold);
    if (auto found = m_fonts.find(key); found != m_fonts.end())
        return found->second;
    // A failed font is not cached, so the next call for this key tries again, though with the same
    // cached face.
    std::shared_ptr<Font> font = Font::make(face(bold), cell_height);
    if (font)
        m_fonts.emplace(key, font);
    return font;
}

std::shared_ptr<FontFace> FontLibrary::face(bool bold)
{
    if (auto found = m_faces.find(bold); found != m_faces.end())
        return found->second;
    std::shared_ptr<FontFace> loaded;
    if (const std::optional<FaceFile>& file = m_lookup.packaged(bold)) {
        loaded = FontFace::load(m_freetype, file->path, file->index, file->family, bold);
        if (loaded && !is_face_of(*loaded, file->family, bold))
            loaded.reset();
    }
    // Asks the lookup for its faces only when the packaged file is absent, fails to load or names
    // another family or style.
    if (!loaded) {
        if (const std::optional<FaceFile>& file = m_lookup.faces().of(bold))
            loaded = FontFace::load(m_freetype, file->path, file->index, file->family, bold);
    }
    if (!loaded)
        loaded = FontFace::load(m_freetype, STAND_IN_FILES[bold ? 1 : 0], 0, STAND_IN_FAMILY, bold);
    if (loaded && loaded->family() == STAND_IN_FAMILY && !m_warned) {
        m_warned = true;
        std::fprintf(stderr, "numbrio: neither Liberation Sans nor Arimo is installed; DejaVu Sans stands in, "
                             "and its wider letters may not fit the layouts\n");
    }
    // A null face is stored as well, so a weight without a usable file is searched for only once.
    m_faces.emplace(bold, loaded);
    return loaded;
}

} // namespace platform
