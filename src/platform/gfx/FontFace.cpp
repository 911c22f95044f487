/*
 * Opens font files and turns them into scalable FreeType faces that release what they use in a
 * fixed order. A load gets a stream for the path, lets FreeType parse the face through it, and
 * hands library, stream and face to one FontFace. Failure at any step gives nullptr with the
 * descriptor already closed.
 */
#include "FontFace.h"
#include "FontStream.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

int open_font_file(const std::string& path, unsigned long& size)
{
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat status {};
    // Checking the open descriptor rather than the path ties the size to the very file that will
    // be read. On failure size is left as the caller set it.
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0) {
        close(fd);
        return -1;
    }
    size = static_cast<unsigned long>(status.st_size);
    return fd;
}

std::shared_ptr<FreeTypeLibrary> FreeTypeLibrary::create()
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return nullptr;
    return std::shared_ptr<FreeTypeLibrary>(new FreeTypeLibrary(library));
}

FreeTypeLibrary::~FreeTypeLibrary()
{
    FT_Done_FreeType(m_library);
}

std::shared_ptr<FontFace> FontFace::load(std::shared_ptr<FreeTypeLibrary> library, const std::string& path,
    int index, std::string family, bool bold)
{
    // Without a library no file is opened, so there is no descriptor to close.
    std::unique_ptr<FT_StreamRec> stream = library ? open_font_stream(path) : nullptr;
    if (!stream)
        return nullptr;
    FT_Open_Args arguments {};
    arguments.flags = FT_OPEN_STREAM;
    arguments.stream = stream.get();
    FT_Face face = nullptr;
    if (FT_Open_Face(library->handle(), &arguments, index, &face) != 0) {
        // FreeType has closed the stream.
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        // Must come before the local stream record is freed, since this call closes the file
        // through it.
        FT_Done_Face(face);
        return nullptr;
    }
    return std::shared_ptr<FontFace>(
        new FontFace(std::move(library), std::move(stream), face, path, std::move(family), bold));
}

FontFace::FontFace(std::shared_ptr<FreeTypeLibrary> library, std::unique_ptr<FT_StreamRec_> stream,
    FT_FaceRec_* face, std::string path, std::string family, bool bold)
    : m_library(std::move(library))
    , m_stream(std::move(stream))
    , m_face(face)
    , m_path(std::move(path))
    , m_family(std::move(family))
    , m_bold(bold)
{
}

FontFace::~FontFace()
{
    // Runs before the members are destroyed, while the stream record and the library are both
    // still alive.
    FT_Done_Face(m_face);
}

} // namespace platform
