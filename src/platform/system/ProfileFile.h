#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The text of one initialisation file: "[Section]" lines, "key=value" lines
// and ";" comments. Any bytes at all are accepted; what does not parse is
// simply not found. An edit rewrites or inserts one line and leaves every
// other byte as it was, so comments, unknown keys, line ends and a leading
// UTF-8 byte-order mark survive; a line it adds ends as the file's first
// line does (CR LF in a file that has no line end yet).
//
// Names match without regard to ASCII letter case and with the blanks around
// them ignored. Only the first section of a name counts, and within it only
// the first key of a name.
class ProfileFile {
public:
    ProfileFile() = default;
    explicit ProfileFile(std::string text);

    const std::string& text() const { return m_text; }

    // The text after "=" without its surrounding blanks; it points into text()
    // and lives until the next edit.
    std::optional<std::string_view> value(std::string_view section, std::string_view key) const;

    // Stores key=value in the section, adding the key or the section when it
    // is missing. Returns whether the text changed: false when the key already
    // holds this value or when a name or the value cannot be written.
    bool set_value(std::string_view section, std::string_view key, std::string_view value);

    // A name that a file can hold and give back: not empty once trimmed, no
    // NUL and no line break, nothing the line syntax would read differently.
    static bool is_valid_section_name(std::string_view name);
    static bool is_valid_key_name(std::string_view name);
    static bool is_valid_value(std::string_view value);

private:
    // A line of the text: [begin, content_end) is its content, [content_end,
    // end) its line end (LF, CR LF, a lone CR, or nothing at the text's end).
    struct Line {
        size_t begin = 0;
        size_t content_end = 0;
        size_t end = 0;
    };
    // The lines below a section's header up to the next header.
    struct Section {
        size_t body_begin = 0;
        size_t body_end = 0;
        Line header;
    };
    // A header line and where its name lies in the text (size 0: no name,
    // as in a header without its "]").
    struct Header {
        Line line;
        size_t name_begin = 0;
        size_t name_size = 0;
    };
    struct Entry {
        Line line;
        std::string_view key;
        std::string_view value;
    };

    Line line_at(size_t begin) const;
    std::string_view content(const Line& line) const;
    // Every header, found in one pass over the text and kept until an edit,
    // so that a run of reads of a large file passes over it once.
    const std::vector<Header>& headers() const;
    std::optional<Section> find_section(std::string_view name) const;
    // Where a new key goes: after the last line in the section that is not blank.
    Line last_filled_line(const Section& section) const;
    std::optional<Entry> find_entry(const Section& section, std::string_view key) const;
    void append_section(std::string_view section, std::string_view key, std::string_view value);

    std::string m_text;
    mutable std::optional<std::vector<Header>> m_headers;
    size_t m_start = 0; // past a leading byte-order mark
    std::string_view m_line_end = "\r\n";
};

} // namespace platform
