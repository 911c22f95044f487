#pragma once

#include <memory>
#include <string>

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct FT_StreamRec_;

namespace platform {

// FreeType's library object; every face holds it, so it outlives the last one.
class FreeTypeLibrary {
public:
    static std::shared_ptr<FreeTypeLibrary> create();
    ~FreeTypeLibrary();
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;
    FT_LibraryRec_* handle() const { return m_library; }

private:
    explicit FreeTypeLibrary(FT_LibraryRec_* library)
        : m_library(library)
    {
    }
    FT_LibraryRec_* m_library = nullptr;
};

// One font file, loaded once and shared by every size drawn from it; each
// size is a FreeType size object of its own on this face. FreeType reads the
// file through a stream of ours, which takes only the tables and glyphs it
// asks for: its own maps the whole file, and touching the glyphs of a few
// sizes keeps most of it resident.
class FontFace {
public:
    static std::shared_ptr<FontFace> load(std::shared_ptr<FreeTypeLibrary> library, const std::string& path,
        int index, std::string family, bool bold);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    FT_FaceRec_* handle() const { return m_face; }
    const std::string& path() const { return m_path; }
    const std::string& family() const { return m_family; }
    bool is_bold() const { return m_bold; }

private:
    FontFace(std::shared_ptr<FreeTypeLibrary> library, std::unique_ptr<FT_StreamRec_> stream, FT_FaceRec_* face,
        std::string path, std::string family, bool bold);

    std::shared_ptr<FreeTypeLibrary> m_library;
    std::unique_ptr<FT_StreamRec_> m_stream; // outlives m_face, which reads through it
    FT_FaceRec_* m_face = nullptr;
    std::string m_path;
    std::string m_family;
    bool m_bold = false;
};

} // namespace platform
