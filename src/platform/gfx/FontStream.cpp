/*
 * Gives FreeType a stream that reads a font file piece by piece from an open descriptor. The
 * descriptor lives in the stream record and is closed by FreeType's call to the close callback,
 * not by freeing the record.
 */
#include "FontStream.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cerrno>
#include <unistd.h>

namespace platform {

namespace {

// FreeType's reads: count 0 is a seek, which fails (non-zero) only past the end.
unsigned long read_font_file(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count)
{
    if (count == 0)
        return offset > stream->size ? 1 : 0;
    auto fd = static_cast<int>(stream->descriptor.value);
    unsigned long done = 0;
    // pread may return less than asked: if 60 of 100 bytes arrive, the next turn asks for 40 at
    // offset + 60. An error or end of file leaves a short count.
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
    if (stream->descriptor.value >= 0)
        close(static_cast<int>(stream->descriptor.value));
    // Makes a repeated close do nothing.
    stream->descriptor.value = -1;
}

} // namespace

std::unique_ptr<FT_StreamRec> open_font_stream(const std::string& path)
{
    unsigned long size = 0;
    int fd = open_font_file(path, size);
    if (fd < 0)
        return nullptr;
    auto stream = std::make_unique<FT_StreamRec>();
    stream->size = size;
    stream->descriptor.value = fd;
    stream->read = read_font_file;
    stream->close = close_font_file;
    return stream;
}

} // namespace platform
