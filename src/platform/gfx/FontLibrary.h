#pragma once

#include "FaceLookup.h"
#include "Font.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace platform {

class FontFace;
class FreeTypeLibrary;

// The fonts of one platform. Every font is Liberation Sans (or Arimo, the
// same design), whose widths are the ones the layouts were drawn for, from
// the files a FaceLookup found. Without either, DejaVu Sans stands in, with
// one line on standard error. Each file is loaded once, each size opened
// once.
class FontLibrary {
public:
    static constexpr int MAX_CELL_HEIGHT = 1024;

    // fontconfig_file names a configuration to read in place of the
    // process's own, for tests; empty means the usual one.
    explicit FontLibrary(std::string fontconfig_file = {});
    explicit FontLibrary(FaceLookup lookup);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face sized so that ascent + descent is exactly cell_height pixels;
    // the same height and weight give the same font. Nothing when no face
    // can be loaded.
    std::shared_ptr<Font> open(int cell_height, bool bold);

private:
    std::shared_ptr<FontFace> face(bool bold);

    FaceLookup m_lookup;
    bool m_warned = false;
    std::shared_ptr<FreeTypeLibrary> m_freetype;
    std::map<bool, std::shared_ptr<FontFace>> m_faces;
    std::map<std::pair<int, bool>, std::shared_ptr<Font>> m_fonts;
};

} // namespace platform
