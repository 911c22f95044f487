#include "FaceLookup.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <system_error>
#include <malloc.h>
#include <sys/stat.h>

namespace platform {

namespace {

// The families whose widths the layouts expect, best first, and the one that
// stands in when neither is installed.
constexpr const char* WANTED_FAMILIES[] = { "Liberation Sans", "Arimo", STAND_IN_FAMILY };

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

// Lists the installed faces of the family itself rather than asking for the
// best match, which a user's aliases and preferences would steer elsewhere.
FaceFiles list_family(FcConfig* config, const char* family)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_WIDTH, nullptr);
    FcFontSet* fonts = FcFontList(config, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FaceFiles found;
    if (!fonts)
        return found;
    int best_distance[2] = { 0, 0 };
    for (int index = 0; index < fonts->nfont; ++index) {
        FcPattern* font = fonts->fonts[index];
        FcChar8* file = nullptr;
        if (!has_family(font, family) || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        for (bool bold : { false, true }) {
            std::optional<FaceFile>& best = bold ? found.bold : found.regular;
            int here = distance(font, bold);
            if (!best || here < best_distance[bold]) {
                best = FaceFile { reinterpret_cast<const char*>(file), integer_of(font, FC_INDEX, 0), family };
                best_distance[bold] = here;
            }
        }
    }
    FcFontSetDestroy(fonts);
    return found;
}

FcConfig* load_configuration(const std::string& fontconfig_file)
{
    if (fontconfig_file.empty())
        return FcInitLoadConfigAndFonts();
    FcConfig* config = FcConfigCreate();
    if (config && FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(fontconfig_file.c_str()), FcTrue)
        && FcConfigBuildFonts(config))
        return config;
    if (config)
        FcConfigDestroy(config);
    return nullptr;
}

// A private configuration rather than fontconfig's current one: destroying
// it lets go of its caches and the memory of its parsed files at once.
FaceFiles look_up(const std::string& fontconfig_file)
{
    FaceFiles faces;
    FcConfig* config = load_configuration(fontconfig_file);
    if (!config)
        return faces;
    for (const char* family : WANTED_FAMILIES) {
        if (faces.regular && faces.bold)
            break;
        FaceFiles listed = list_family(config, family);
        if (!faces.regular)
            faces.regular = std::move(listed.regular);
        if (!faces.bold)
            faces.bold = std::move(listed.bold);
    }
    FcConfigDestroy(config);
    return faces;
}

// One look at the packaged face's place: no configuration, no cache.
FaceFiles packaged_faces(const std::string& fontconfig_file)
{
    FaceFiles packaged;
    struct stat status {};
    if (fontconfig_file.empty() && stat(PACKAGED_BOLD_FACE, &status) == 0 && S_ISREG(status.st_mode))
        packaged.bold = FaceFile { PACKAGED_BOLD_FACE, 0, WANTED_FAMILIES[0] };
    return packaged;
}

} // namespace

FaceLookup::FaceLookup(std::shared_future<FaceFiles> answer)
    : m_answer(std::move(answer))
{
}

FaceLookup FaceLookup::in_background(std::string fontconfig_file)
{
    // The common start: the face is there, and fontconfig waits to be asked.
    FaceLookup with_packaged_face = when_needed(fontconfig_file);
    if (with_packaged_face.m_packaged.bold)
        return with_packaged_face;
    auto look_up_and_let_go = [file = fontconfig_file] {
        FaceFiles faces = look_up(file);
        // The program's one lookup: nothing else in it uses fontconfig, whose
        // names and tables kept for later would hold the pages of this
        // thread's heap resident for the whole run. Freed, they go back.
        FcFini();
        malloc_trim(0);
        return faces;
    };
    try {
        return FaceLookup(std::async(std::launch::async, std::move(look_up_and_let_go)).share());
    } catch (const std::system_error&) {
        // No thread to be had: the lookup waits for the first font.
        return when_needed(std::move(fontconfig_file));
    }
}

FaceLookup FaceLookup::when_needed(std::string fontconfig_file)
{
    FaceFiles packaged = packaged_faces(fontconfig_file);
    FaceLookup lookup(std::async(std::launch::deferred, look_up, std::move(fontconfig_file)).share());
    lookup.m_packaged = std::move(packaged);
    return lookup;
}

const FaceFiles& FaceLookup::faces() const
{
    return m_answer.get();
}

} // namespace platform
