#include "FontLibrary.h"

#include "FontFace.h"

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

// The families whose widths the layouts expect, best first, and the one that
// stands in when neither is installed.
constexpr const char* WANTED_FAMILIES[] = { "Liberation Sans", "Arimo" };
constexpr const char* STAND_IN_FAMILY = "DejaVu Sans";
constexpr const char* STAND_IN_FILES[] = { "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" };

bool has_family(FcPattern* font, const char* family)
{
    FcChar8* name = nullptr;
    for (int index = 0; FcPatternGetString(font, FC_FAMILY, index, &name) == FcResultMatch; ++index)
        if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family)) == 0)
            return true;
    return false;
}

int integer_of(FcPattern* font, const char* object, int otherwise)
{
    int value = otherwise;
    FcPatternGetInteger(font, object, 0, &value);
    return value;
}

// How far a listed face is from the upright face of normal width and the
// wanted weight; 0 is exactly it.
int distance(FcPattern* font, bool bold)
{
    int wanted_weight = bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
    return 1000 * (integer_of(font, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN)
        + std::abs(integer_of(font, FC_WIDTH, FC_WIDTH_NORMAL) - FC_WIDTH_NORMAL)
        + std::abs(integer_of(font, FC_WEIGHT, FC_WEIGHT_REGULAR) - wanted_weight);
}

} // namespace

FontLibrary::FontLibrary(std::string fontconfig_file)
    : m_fontconfig_file(std::move(fontconfig_file))
    , m_freetype(FreeTypeLibrary::create())
{
    if (!m_fontconfig_file.empty()) {
        FcConfig* config = FcConfigCreate();
        if (config && FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(m_fontconfig_file.c_str()), FcTrue)
            && FcConfigBuildFonts(config))
            m_config = config;
        else if (config)
            FcConfigDestroy(config);
    }
}

FontLibrary::~FontLibrary()
{
    m_fonts.clear();
    m_faces.clear();
    if (m_config)
        FcConfigDestroy(static_cast<FcConfig*>(m_config));
}

std::shared_ptr<Font> FontLibrary::open(int cell_height, bool bold)
{
    if (cell_height < 1 || cell_height > MAX_CELL_HEIGHT)
        return nullptr;
    auto key = std::make_pair(cell_height, bold);
    if (auto found = m_fonts.find(key); found != m_fonts.end())
        return found->second;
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
    if (std::optional<FaceFile> file = find(bold))
        loaded = FontFace::load(m_freetype, file->path, file->index, file->family, bold);
    if (!loaded)
        loaded = FontFace::load(m_freetype, STAND_IN_FILES[bold ? 1 : 0], 0, STAND_IN_FAMILY, bold);
    if (loaded && loaded->family() == STAND_IN_FAMILY && !m_warned) {
        m_warned = true;
        std::fprintf(stderr, "numbrio: neither Liberation Sans nor Arimo is installed; DejaVu Sans stands in, "
                             "and its wider letters may not fit the layouts\n");
    }
    m_faces.emplace(bold, loaded);
    return loaded;
}

std::optional<FontLibrary::FaceFile> FontLibrary::find(bool bold)
{
    for (const char* family : WANTED_FAMILIES)
        if (std::optional<FaceFile> file = list_family(family, bold))
            return file;
    return list_family(STAND_IN_FAMILY, bold);
}

// Lists the installed faces of the family itself rather than asking for the
// best match, which a user's aliases and preferences would steer elsewhere.
std::optional<FontLibrary::FaceFile> FontLibrary::list_family(const char* family, bool bold)
{
    FcConfig* config = static_cast<FcConfig*>(m_config);
    if (!config && !FcInit())
        return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_WIDTH, nullptr);
    FcFontSet* fonts = FcFontList(config, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    if (!fonts)
        return std::nullopt;
    std::optional<FaceFile> best;
    int best_distance = 0;
    for (int index = 0; index < fonts->nfont; ++index) {
        FcPattern* font = fonts->fonts[index];
        FcChar8* file = nullptr;
        if (!has_family(font, family) || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        int here = distance(font, bold);
        if (!best || here < best_distance) {
            best = FaceFile { reinterpret_cast<const char*>(file), integer_of(font, FC_INDEX, 0), family };
            best_distance = here;
        }
    }
    FcFontSetDestroy(fonts);
    return best;
}

} // namespace platform
