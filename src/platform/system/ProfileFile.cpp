/*
 * Looks up and edits settings directly in the file's text, so that comments, blank lines and
 * unknown lines survive a rewrite. A lookup goes from the section name, through the list headers()
 * builds, to the section's body, whose lines are parsed until the key turns up. set_value() takes
 * the same path, then replaces the line, inserts one or appends a section. The list holds offsets
 * into m_text, so any edit must be followed by m_headers.reset(), or the next lookup would use
 * stale positions.
 */
#include "ProfileFile.h"

#include <cstring>
#include <utility>

namespace platform {

namespace {

// Serves a text without a single line end, such as that of a new file.
constexpr std::string_view NEW_FILE_LINE_END = "\r\n";
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The result is a view of the same characters, not a copy; headers() relies on this to turn a name
// back into an offset.
std::string_view trim_blanks(std::string_view text)
{
    while (!text.empty() && is_blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool is_blank_line(std::string_view content) { return trim_blanks(content).empty(); }

// Only A to Z are folded, whatever the locale; bytes outside ASCII must match exactly.
char to_lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool names_equal(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (to_lower_ascii(a[i]) != to_lower_ascii(b[i]))
            return false;
    }
    return true;
}

// Where the line that starts at begin stops: its first CR or LF, or npos.
// Two memchr calls, the second held to the first's find, are many times
// faster than a search for either byte over a file of long lines.
size_t line_stop(const std::string& text, size_t begin)
{
    const char* data = text.data();
    const void* line_feed = std::memchr(data + begin, '\n', text.size() - begin);
    size_t limit = line_feed ? static_cast<size_t>(static_cast<const char*>(line_feed) - data) : text.size();
    // Searching only up to the line feed is enough, as a later CR belongs to another line. In
    // "ab\r\n" the feed is at 3 and the CR at 2, so the line stops at 2.
    const void* carriage_return = std::memchr(data + begin, '\r', limit - begin);
    if (carriage_return)
        return static_cast<size_t>(static_cast<const char*>(carriage_return) - data);
    return line_feed ? limit : std::string::npos;
}

// The length is given because the set begins with a NUL, at which a plain literal would end,
// leaving nothing to search for.
bool has_line_break_or_nul(std::string_view text) { return text.find_first_of(std::string_view("\0\r\n", 3)) != std::string_view::npos; }

// What one line says. A header without its "]" still ends the section
// before it, but its name is empty, which no caller's name can match.
struct ParsedLine {
    enum class Kind {
        // Blank lines, ";" comments, and lines with no "=" or no key before it: lookups pass over
        // them.
        Other,
        Header,
        Entry
    };
    Kind kind = Kind::Other;
    std::string_view name;
    std::string_view value;
};

ParsedLine parse_line(std::string_view content)
{
    std::string_view text = trim_blanks(content);
    if (text.empty() || text.front() == ';')
        return {};
    if (text.front() == '[') {
        size_t close = text.find(']');
        if (close == std::string_view::npos)
            return { ParsedLine::Kind::Header, {}, {} };
        // The first "]" closes the name and what follows is ignored, so "[ Main ] x" is the
        // section "Main".
        return { ParsedLine::Kind::Header, trim_blanks(text.substr(1, close - 1)), {} };
    }
    // The first "=" divides the line, so "a = b = c" is the key "a" with the value "b = c".
    size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return {};
    std::string_view key = trim_blanks(text.substr(0, equals));
    if (key.empty())
        return {};
    return { ParsedLine::Kind::Entry, key, trim_blanks(text.substr(equals + 1)) };
}

} // namespace

ProfileFile::ProfileFile(std::string text)
    : m_text(std::move(text))
{
    // An editor's byte-order mark is no part of the first line; it stays in
    // the text, so a rewrite keeps it.
    if (m_text.starts_with(BYTE_ORDER_MARK))
        m_start = BYTE_ORDER_MARK.size();
    // New lines follow the first line end the file has, so that it keeps one
    // kind throughout.
    size_t stop = line_stop(m_text, m_start);
    if (stop == std::string::npos)
        m_line_end = NEW_FILE_LINE_END;
    else if (m_text.compare(stop, 2, "\r\n") == 0)
        m_line_end = "\r\n";
    else
        m_line_end = m_text[stop] == '\r' ? "\r" : "\n";
}

bool ProfileFile::is_valid_section_name(std::string_view name)
{
    // A "]" inside the name would end it early when the file is read again: "a]b" would come back
    // as "a".
    return !trim_blanks(name).empty() && !has_line_break_or_nul(name) && name.find(']') == std::string_view::npos;
}

bool ProfileFile::is_valid_key_name(std::string_view name)
{
    // The first character is tested after trimming, as parse_line sees it: a "[" or ";" there
    // would make the line a header or a comment, and a "=" anywhere would cut the key short.
    std::string_view trimmed = trim_blanks(name);
    return !trimmed.empty() && !has_line_break_or_nul(name) && name.find('=') == std::string_view::npos
        && trimmed.front() != '[' && trimmed.front() != ';';
}

bool ProfileFile::is_valid_value(std::string_view value) { return !has_line_break_or_nul(value); }

ProfileFile::Line ProfileFile::line_at(size_t begin) const
{
    size_t stop = line_stop(m_text, begin);
    if (stop == std::string::npos)
        return { begin, m_text.size(), m_text.size() };
    bool is_cr_lf = m_text[stop] == '\r' && stop + 1 < m_text.size() && m_text[stop + 1] == '\n';
    // For "a\r\nb" the first line has content_end 1 and end 3. The two are equal only on a last
    // line without a line end, which is how the editing code recognises one. While begin is inside
    // the text, end lies beyond it, so loops over lines always advance.
    return { begin, stop, stop + (is_cr_lf ? 2 : 1) };
}

std::string_view ProfileFile::content(const Line& line) const
{
    return std::string_view(m_text).substr(line.begin, line.content_end - line.begin);
}

const std::vector<ProfileFile::Header>& ProfileFile::headers() const
{
    // The list is built on the first lookup and kept until an edit drops it, so a run of reads
    // scans the text for headers once.
    if (m_headers)
        return *m_headers;
    m_headers.emplace();
    for (size_t begin = m_start; begin < m_text.size();) {
        Line line = line_at(begin);
        begin = line.end;
        ParsedLine parsed = parse_line(content(line));
        if (parsed.kind == ParsedLine::Kind::Header) {
            // A nameless header is listed too, since it bounds the section before it. Its name may
            // have no pointer into the text, so the line's start stands in.
            size_t name_begin = parsed.name.empty() ? line.begin : static_cast<size_t>(parsed.name.data() - m_text.data());
            m_headers->push_back({ line, name_begin, parsed.name.size() });
        }
    }
    return *m_headers;
}

std::optional<ProfileFile::Section> ProfileFile::find_section(std::string_view name) const
{
    const std::vector<Header>& all = headers();
    for (size_t index = 0; index < all.size(); ++index) {
        const Header& header = all[index];
        // The first section of the name wins; a later one of the same name is not looked into.
        if (header.name_size == 0 || !names_equal(std::string_view(m_text).substr(header.name_begin, header.name_size), name))
            continue;
        // The body runs up to the next header of any name, or to the end of the text.
        size_t body_end = index + 1 < all.size() ? all[index + 1].line.begin : m_text.size();
        return Section { header.line.end, body_end, header.line };
    }
    return std::nullopt;
}

ProfileFile::Line ProfileFile::last_filled_line(const Section& section) const
{
    // Starting from the header puts the first key of an empty section right below it. Comment
    // lines count as filled, so a new key goes after them too.
    Line last = section.header;
    for (size_t begin = section.body_begin; begin < section.body_end;) {
        Line line = line_at(begin);
        begin = line.end;
        if (!is_blank_line(content(line)))
            last = line;
    }
    return last;
}

std::optional<ProfileFile::Entry> ProfileFile::find_entry(const Section& section, std::string_view key) const
{
    for (size_t begin = section.body_begin; begin < section.body_end;) {
        Line line = line_at(begin);
        begin = line.end;
        ParsedLine parsed = parse_line(content(line));
        // Of repeated keys the first counts, for reading and for writing alike, so a value written
        // is the one read back.
        if (parsed.kind == ParsedLine::Kind::Entry && names_equal(parsed.name, key))
            return Entry { line, parsed.name, parsed.value };
    }
    return std::nullopt;
}

std::optional<std::string_view> ProfileFile::value(std::string_view section, std::string_view key) const
{
    if (!is_valid_section_name(section) || !is_valid_key_name(key))
        return std::nullopt;
    std::optional<Section> found = find_section(trim_blanks(section));
    if (!found)
        return std::nullopt;
    std::optional<Entry> entry = find_entry(*found, trim_blanks(key));
    if (!entry)
        return std::nullopt;
    // The view points into m_text and is good only until the next edit. A key with nothing after
    // its "=" gives an empty value, not nullopt.
    return entry->value;
}

bool ProfileFile::set_value(std::string_view section, std::string_view key, std::string_view value)
{
    // The result says whether the text changed, not whether the call was valid: false also means
    // that the value was already there.
    if (!is_valid_section_name(section) || !is_valid_key_name(key) || !is_valid_value(value))
        return false;
    section = trim_blanks(section);
    key = trim_blanks(key);

    std::optional<Section> found = find_section(section);
    if (!found) {
        append_section(section, key, value);
        m_headers.reset();
        return true;
    }
    if (std::optional<Entry> entry = find_entry(*found, key)) {
        if (entry->value == value)
            return false;
        // The key keeps the spelling the file gave it; built before the
        // replace, since entry->key points into the text being changed.
        std::string line = std::string(entry->key) + "=" + std::string(value);
        // Only the content is replaced, so the line keeps its own line end, while blanks around
        // the key and "=" go: setting "size" to 4 turns "  Size = 3" into "Size=4".
        m_text.replace(entry->line.begin, entry->line.content_end - entry->line.begin, line);
        m_headers.reset();
        return true;
    }

    Line last = last_filled_line(*found);
    std::string added;
    // The line to insert after ends the text without a line end, so it gets one first; otherwise
    // the new key would run on from it.
    if (last.content_end == last.end)
        added += m_line_end;
    added += key;
    added += '=';
    added += value;
    added += m_line_end;
    // Inserting after the last filled line keeps the blank lines before the next section: adding
    // y=2 to "[A]\nx=1\n\n[B]\n" gives "[A]\nx=1\ny=2\n\n[B]\n".
    m_text.insert(last.end, added);
    m_headers.reset();
    return true;
}

void ProfileFile::append_section(std::string_view section, std::string_view key, std::string_view value)
{
    // A text that is empty, or only a byte-order mark, gets the section with no empty line before
    // it.
    if (m_text.size() > m_start) {
        Line last;
        for (size_t begin = m_start; begin < m_text.size(); begin = last.end)
            last = line_at(begin);
        // With CR LF line ends, a text ending in an unfinished "x=1" gets one here and another
        // below, so "[" starts after an empty line. Appending leaves last's offsets valid for the
        // test that follows.
        if (last.content_end == last.end)
            m_text += m_line_end;
        // An empty line sets the new section apart, unless one already does.
        if (!is_blank_line(content(last)))
            m_text += m_line_end;
    }
    m_text += '[';
    m_text += section;
    m_text += ']';
    m_text += m_line_end;
    m_text += key;
    m_text += '=';
    m_text += value;
    // Closing the entry with a line end lets the next addition start on a line of its own.
    m_text += m_line_end;
}

} // namespace platform
