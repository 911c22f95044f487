#include "FontStream.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cerrno>
#include <cstdlib>
#include <unistd.h>

namespace platform {

namespace {

void free_font_bytes(FT_Stream stream)
{
    std::free(stream->base);
    stream->base = nullptr;
}

bool read_whole(int fd, unsigned char* bytes, unsigned long size)
{
    unsigned long done = 0;
    while (done < size) {
        ssize_t got = pread(fd, bytes + done, size - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += static_cast<unsigned long>(got);
    }
    return true;
}

} // namespace

// In the browser the file already lies in memory, and each read of a
// stream would cross into JavaScript: FreeType is handed a copy instead.
std::unique_ptr<FT_StreamRec> open_font_stream(const std::string& path)
{
    unsigned long size = 0;
    int fd = open_font_file(path, size);
    if (fd < 0)
        return nullptr;
    auto* bytes = static_cast<unsigned char*>(std::malloc(size));
    bool read = bytes && read_whole(fd, bytes, size);
    close(fd);
    if (!read) {
        std::free(bytes);
        return nullptr;
    }
    auto stream = std::make_unique<FT_StreamRec>();
    stream->size = size;
    stream->base = bytes;
    stream->descriptor.value = -1;
    stream->close = free_font_bytes;
    return stream;
}

} // namespace platform
