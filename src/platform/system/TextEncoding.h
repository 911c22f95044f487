#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace platform {

// How a text file's bytes stand for its text, so that a file can be read as
// text and written back in the form it came in. A file that opens with a
// UTF-16 byte-order mark (what editors elsewhere save as "Unicode") is
// UTF-16 of that byte order; any other file is its bytes as they stand.
//
// Decoding UTF-16 gives UTF-8 without the mark. A lone surrogate becomes
// the three bytes UTF-8 would give its number, and a last odd byte is kept
// aside, so that encoding the decoded text gives back every byte of the
// file.
class TextEncoding {
public:
    enum class Kind {
        bytes,
        utf16_little_endian,
        utf16_big_endian
    };

    TextEncoding() = default;
    static TextEncoding of(std::string_view file_bytes);

    Kind kind() const { return m_kind; }

    std::string decode(std::string_view file_bytes) const;
    // A byte of text that is no part of a UTF-8 sequence becomes the
    // character of that number.
    std::string encode(std::string_view text) const;

private:
    explicit TextEncoding(Kind kind, std::string odd_byte)
        : m_kind(kind)
        , m_odd_byte(std::move(odd_byte))
    {
    }

    Kind m_kind = Kind::bytes;
    std::string m_odd_byte;
};

} // namespace platform
