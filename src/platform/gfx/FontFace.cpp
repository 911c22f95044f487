/*
 * Opens font files for FreeType through a stream that reads from a file descriptor, or from a copy
 * in memory in the browser. Loading opens the stream, hands it to FreeType and wraps the resulting
 * face together with the stream and library it depends on. From then on FreeType closes the stream
 * when the face is done, while the face object frees the stream record itself.
 */
#include "FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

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

namespace {

// FreeType's reads: count 0 is a seek, which fails (non-zero) only past the end.
unsigned long read_font_file(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count)
{
    if (count == 0)
        return offset > stream->size ? 1 : 0;
    auto fd = static_cast<int>(stream->descriptor.value);
    unsigned long done = 0;
    // A read may return less than asked, so it goes on from where it stopped; at the end of the
    // file or on an error the short count tells FreeType that it failed.
    while (done < count) {
        ssize_t got = pread(fd, buffer + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<unsigned long>(got);
    }
    return done;
}

void close_font_file(FT_Stream stream)
{
#ifdef __EMSCRIPTEN__
    std::free(stream->base);
    stream->base = nullptr;
#endif
    // The descriptor is -1 once closed, which keeps a second call, or a stream that lives in
    // memory, from closing anything.
    if (stream->descriptor.value >= 0)
        close(static_cast<int>(stream->descriptor.value));
    stream->descriptor.value = -1;
}

std::unique_ptr<FT_StreamRec> open_font_file(const std::string& path)
{
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat status {};
    // The size must be known and positive, as the stream's bounds rest on it; directories and
    // pipes are turned away.
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0) {
        close(fd);
        return nullptr;
    }
    auto stream = std::make_unique<FT_StreamRec>();
    stream->size = static_cast<unsigned long>(status.st_size);
    stream->descriptor.value = fd;
    stream->read = read_font_file;
    stream->close = close_font_file;
#ifdef __EMSCRIPTEN__
    // In the browser the file already lies in memory, and each read of the
    // stream would cross into JavaScript: FreeType is handed a copy instead.
    auto* bytes = static_cast<unsigned char*>(std::malloc(stream->size));
    if (bytes && read_font_file(stream.get(), 0, bytes, stream->size) == stream->size) {
        stream->base = bytes;
        // Without a read function FreeType takes the bytes straight from base.
        stream->read = nullptr;
    } else {
        std::free(bytes);
    }
    close(fd);
    stream->descriptor.value = -1;
    if (!stream->base)
        return nullptr;
#endif
    return stream;
}

} // namespace

std::shared_ptr<FontFace> FontFace::load(std::shared_ptr<FreeTypeLibrary> library, const std::string& path,
    int index, std::string family, bool bold)
{
    // A null library gives a null stream, so the handle is not touched below.
    std::unique_ptr<FT_StreamRec> stream = library ? open_font_file(path) : nullptr;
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
    // Sizes are computed by dividing by the units per em, so bitmap-only faces and a zero there
    // are refused. Ending the face also closes the stream, whose record must still exist then.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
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
    // Runs before the members are destroyed, so both stream and library are still there.
    FT_Done_Face(m_face);
}

} // namespace platform
