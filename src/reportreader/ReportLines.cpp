/*
 * Hands out lines through one view, m_bytes, which looks at the caller's memory or at m_buffer,
 * filled from the descriptor. next() and peek() take a line given back first, then a glued second
 * part, then fresh input, where end_of_line() calls read_more() as needed. Consumed bytes stay in
 * the buffer until the next read drops them and moves the rest to the front. Whatever changes
 * m_buffer must point m_bytes at it again.
 */
#include "reportreader/ReportLines.h"

#include "platform/system/FileAbilities.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace reportreader {

// Input counts as ended from the start, so read_more() never reads from descriptor -1. Without a
// descriptor, long lines are also given whole.
ReportLines::ReportLines(std::string_view bytes)
    : m_bytes(bytes)
    , m_input_ended(true)
{
}

// A piece of 0 becomes 1: a read of no bytes gives 0, which read_more() would take for the end.
ReportLines::ReportLines(int descriptor, size_t piece)
    : m_descriptor(descriptor)
    , m_piece(piece > 0 ? piece : 1)
{
}

bool ReportLines::read_more()
{
    if (m_input_ended)
        return false;
    m_buffer.erase(0, m_position);
    m_position = 0;
    size_t kept = m_buffer.size();
    m_buffer.resize(kept + m_piece);
    ssize_t count;
    do
        count = ::read(m_descriptor, m_buffer.data() + kept, m_piece);
    while (count < 0 && errno == EINTR);
    if (count < 0)
        m_error = errno;
    m_input_ended = count <= 0;
    m_buffer.resize(kept + static_cast<size_t>(count > 0 ? count : 0));
    m_bytes = m_buffer;
    return count > 0;
}

// Keeps the line's first LONGEST_LINE bytes and its last KEPT_END, and
// drops the rest up to its line end. A hole of a sparse file holds no line
// end, so it is jumped; what came before the hole is then no part of the
// line's end.
void ReportLines::pass_over_long_line()
{
    size_t kept = m_position + LONGEST_LINE;
    // Starts no earlier than the kept front, so that no byte is given twice: with m_position 0 and
    // 4100 bytes held, it takes the 4 from 4096 on, not the last 32.
    std::string end = m_buffer.substr(std::max(kept, m_buffer.size() - std::min(m_buffer.size(), KEPT_END)));
    m_buffer.resize(kept);
    auto keep_end_of = [&end](std::string_view more) {
        end += more;
        if (end.size() > KEPT_END)
            end.erase(0, end.size() - KEPT_END);
    };
    std::string piece(m_piece, '\0');
    while (true) {
        off_t hole = platform::skip_hole(m_descriptor);
        if (hole < 0)
            break;
        if (hole > 0)
            end.clear();
        ssize_t count = ::read(m_descriptor, piece.data(), piece.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            m_error = count < 0 ? errno : 0;
            break;
        }
        std::string_view read(piece.data(), static_cast<size_t>(count));
        if (size_t line_end = read.find('\n'); line_end != std::string_view::npos) {
            keep_end_of(read.substr(0, line_end));
            m_buffer += end;
            // The line end and whatever follows it in this piece go back too, or the next lines
            // would be lost.
            m_buffer += read.substr(line_end);
            m_bytes = m_buffer;
            return;
        }
        keep_end_of(read);
    }
    m_buffer += end;
    m_input_ended = true;
    m_bytes = m_buffer;
}

size_t ReportLines::end_of_line()
{
    size_t searched = m_position;
    while (true) {
        size_t end = m_bytes.find('\n', searched);
        if (end != std::string_view::npos)
            return end;
        searched = m_bytes.size();
        if (m_descriptor >= 0 && m_bytes.size() - m_position > LONGEST_LINE) {
            pass_over_long_line();
            searched = m_position + LONGEST_LINE;
            continue;
        }
        // Counted from the line's start, as read_more() moves the line: with m_position 100 and
        // 150 bytes held, the search goes on from 50 afterwards, not 150.
        size_t offset = searched - m_position;
        if (!read_more())
            return m_bytes.size();
        searched = m_position + offset;
    }
}

bool ReportLines::at_end()
{
    if (m_replay || m_has_glued)
        return false;
    while (m_position >= m_bytes.size())
        if (!read_more())
            return true;
    return false;
}

std::string_view ReportLines::line_ending_at(size_t end) const
{
    std::string_view line = m_bytes.substr(m_position, end - m_position);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

size_t ReportLines::glued_at(std::string_view line) const { return m_splitter ? m_splitter(line) : 0; }

std::optional<std::string_view> ReportLines::peek()
{
    if (m_replay)
        return std::string_view(m_last);
    if (m_has_glued)
        return std::string_view(m_glued);
    if (at_end())
        return std::nullopt;
    size_t end = end_of_line();
    std::string_view line = line_ending_at(end);
    if (size_t glued = glued_at(line))
        line = line.substr(0, glued);
    return line;
}

std::optional<std::string_view> ReportLines::next()
{
    if (m_replay) {
        m_replay = false;
        if (m_last_counted)
            ++m_number;
        return std::string_view(m_last);
    }
    if (m_has_glued) {
        m_has_glued = false;
        m_last = std::move(m_glued);
        m_last_counted = true;
        ++m_number;
        return std::string_view(m_last);
    }
    if (at_end())
        return std::nullopt;
    size_t end = end_of_line();
    std::string_view line = line_ending_at(end);
    m_position = end < m_bytes.size() ? end + 1 : end;
    size_t glued = glued_at(line);
    m_has_glued = glued > 0;
    m_last_counted = !m_has_glued;
    if (m_has_glued) {
        m_glued.assign(line.substr(glued));
        line = line.substr(0, glued);
    }
    // A copy, so that unread() can give the line again after the buffer has moved.
    m_last.assign(line);
    if (m_last_counted)
        ++m_number;
    return std::string_view(m_last);
}

// Takes back one line, and its step of the number if it made one. next() must come between two
// calls, or the number could fall twice.
void ReportLines::unread()
{
    m_replay = true;
    if (m_last_counted)
        --m_number;
}

} // namespace reportreader
