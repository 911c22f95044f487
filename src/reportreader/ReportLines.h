#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace reportreader {

// The lines of a report, taken from bytes in memory or read from a file a
// piece at a time, so that a report of any size costs one piece and one
// line. Lines end with CR LF; a lone LF ends a line too, so that a report
// that passed through a tool which dropped the CRs still reads.
//
// No line the program writes is longer than a few dozen bytes. A longer
// line is given as its first LONGEST_LINE bytes and its last KEPT_END
// (where a line glued to it would stand), and the rest of it is passed over,
// unread where the file has a hole.
//
// A splitter may part a line in two where another line was glued to its
// end: both parts have the line's number.
class ReportLines {
public:
    static constexpr size_t LONGEST_LINE = 4096;
    static constexpr size_t KEPT_END = 32;
    // Where a line glued to the end of this one starts, or 0.
    using Splitter = size_t (*)(std::string_view line);

    explicit ReportLines(std::string_view bytes);
    static constexpr size_t PIECE = 65536;

    // Reads from an open file, a piece of the given size at a time; a failed
    // read ends the lines, and error() then gives its errno.
    explicit ReportLines(int descriptor, size_t piece = PIECE);

    bool at_end();
    // The number, counted from 1, of the line that next() gives next.
    uint32_t number() const { return m_number; }
    int error() const { return m_error; }

    // A line stays valid until the next call.
    std::optional<std::string_view> peek();
    std::optional<std::string_view> next();
    // Gives the line that next() gave last once more.
    void unread();
    void split_with(Splitter splitter) { m_splitter = splitter; }

private:
    // Makes sure the line at m_position is whole in the buffer, or the end
    // of the input is reached; gives where the line ends.
    // Finding the end may read more and move the line to the buffer's front,
    // so the line is taken only after it.
    size_t end_of_line();
    // The line from m_position to end, without its CR.
    std::string_view line_ending_at(size_t end) const;
    bool read_more();
    void pass_over_long_line();
    size_t glued_at(std::string_view line) const;

    std::string m_buffer;
    std::string_view m_bytes; // what the buffer holds, or the bytes given
    size_t m_position = 0;
    int m_descriptor = -1;
    size_t m_piece = PIECE;
    bool m_input_ended = false;
    int m_error = 0;
    uint32_t m_number = 1;
    std::string m_last;
    bool m_replay = false;
    bool m_last_counted = true; // the line given last ended a line of the input
    Splitter m_splitter = nullptr;
    std::string m_glued; // the second part of a line parted in two
    bool m_has_glued = false;
};

} // namespace reportreader
