/*
 * Text is split into lines once, in the constructor, and measuring, bounding and drawing all work
 * from that stored list. Tabs are handled in a single walk over a line, which both the width sums
 * and the drawing use, so the two agree on where a piece stands. The stored lines are views into
 * the caller's text, not copies. The two free functions at the end build a layout for one call and
 * drop it.
 */
#include "TextLayout.h"

#include <algorithm>

namespace platform {

namespace {

constexpr int TAB_STOP_CHARACTERS = 8;

bool is_blank(char character)
{
    return character == ' ' || character == '\t';
}

// Halves toward minus infinity, so that a text wider than its rectangle
// overhangs both sides alike whatever the sign.
int floor_half(int value)
{
    // Plain division would round toward zero: -3 / 2 is -1, while here (1 + 3) / 2 gives -2.
    return value >= 0 ? value / 2 : -((1 - value) / 2);
}

} // namespace

TextLayout::TextLayout(const Font& font, std::string_view text, unsigned format, int wrap_width)
    : m_font(font)
    , m_format(format)
    , m_wrap_width(wrap_width)
{
    // This bit wins over TEXT_WORD_BREAK: the text is stored whole and never wrapped.
    if (format & TEXT_SINGLE_LINE) {
        m_lines.push_back({ text, line_width(text) });
        return;
    }
    size_t start = 0;
    size_t index = 0;
    while (index < text.size()) {
        char character = text[index];
        if (character != '\n' && character != '\r') {
            ++index;
            continue;
        }
        add_line(text.substr(start, index - start));
        // "\r\n" is stepped over as one break; taken singly, its "\n" would add an empty line.
        index += character == '\r' && index + 1 < text.size() && text[index + 1] == '\n' ? 2 : 1;
        start = index;
    }
    if (start < text.size() || m_lines.empty())
        add_line(text.substr(start));
}

// Calls visit(piece, offset) for each run of text between expanded tabs,
// with its distance from the line's start, and returns the line's width.
template<typename Visit>
int TextLayout::walk_segments(std::string_view line, Visit visit) const
{
    int tab_width = TAB_STOP_CHARACTERS * m_font.metrics().average_char_width;
    // The test for a width of zero or less also guards the division by tab_width below.
    if (!(m_format & TEXT_EXPAND_TABS) || tab_width <= 0) {
        visit(line, 0);
        return m_font.text_width(line);
    }
    int pen = 0;
    size_t start = 0;
    for (size_t tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t', start)) {
        std::string_view piece = line.substr(start, tab - start);
        visit(piece, pen);
        pen += m_font.text_width(piece);
        // A tab always advances, even from a stop: with stops every 48, a pen at 0 goes to 48, at
        // 48 to 96 and at 50 to 96.
        pen = (pen / tab_width + 1) * tab_width;
        start = tab + 1;
    }
    std::string_view rest = line.substr(start);
    visit(rest, pen);
    return pen + m_font.text_width(rest);
}

int TextLayout::line_width(std::string_view line) const
{
    return walk_segments(line, [](std::string_view, int) {});
}

void TextLayout::add_line(std::string_view line)
{
    if (m_format & TEXT_WORD_BREAK)
        add_wrapped_line(line);
    else
        m_lines.push_back({ line, line_width(line) });
}

// Breaks only at a blank that follows a word, keeping as many words as fit.
// A word wider than the rectangle gets a line of its own and is cut there.
void TextLayout::add_wrapped_line(std::string_view line)
{
    while (true) {
        int width = line_width(line);
        if (width <= m_wrap_width) {
            m_lines.push_back({ line, width });
            return;
        }
        // The first break found is taken even if it does not fit, which gives an overlong word its
        // own line. Later ones replace it only while they fit, and the search ends at the first
        // that does not.
        size_t break_at = std::string_view::npos;
        for (size_t index = 1; index < line.size(); ++index) {
            if (!is_blank(line[index]) || is_blank(line[index - 1]))
                continue;
            bool fits = line_width(line.substr(0, index)) <= m_wrap_width;
            if (fits || break_at == std::string_view::npos)
                break_at = index;
            if (!fits)
                break;
        }
        // A single word is left with nowhere to break, so it is stored at its full width, and the
        // clip in draw cuts it.
        if (break_at == std::string_view::npos) {
            m_lines.push_back({ line, width });
            return;
        }
        std::string_view head = line.substr(0, break_at);
        m_lines.push_back({ head, line_width(head) });
        size_t next = break_at;
        // The blanks at a break belong to neither line, and when only blanks are left no further
        // line is opened.
        while (next < line.size() && is_blank(line[next]))
            ++next;
        if (next == line.size())
            return;
        // What remains starts with a word and is shorter than before, so the loop ends. Its tabs
        // now count from the new line's start.
        line.remove_prefix(next);
    }
}

TextExtent TextLayout::extent() const
{
    TextExtent extent { 0, static_cast<int>(m_lines.size()) * m_font.metrics().height };
    for (const Line& line : m_lines)
        extent.width = std::max(extent.width, line.width);
    return extent;
}

Rect TextLayout::bounds(const Rect& rect) const
{
    int cell_height = m_font.metrics().height;
    int y = rect.top;
    // The same start as in draw; the two must change together or the bounds no longer match what
    // is drawn.
    if ((m_format & TEXT_SINGLE_LINE) && (m_format & TEXT_VERTICAL_CENTER))
        y += floor_half(rect.height() - cell_height);
    Rect covered;
    for (const Line& line : m_lines) {
        Rect band = Rect::from_size(line_left(rect, line.width), y, line.width, cell_height);
        // An empty line has a band without width, which adds nothing here but still moves y down.
        covered = covered.is_empty() ? band : covered.united(band);
        y += cell_height;
    }
    return covered.intersected(rect);
}

int TextLayout::line_left(const Rect& rect, int width) const
{
    if (m_format & TEXT_CENTER)
        return rect.left + floor_half(rect.width() - width);
    if (m_format & TEXT_RIGHT)
        return rect.right - width;
    return rect.left;
}

void TextLayout::draw(Painter& painter, const Rect& rect, Color text_color, std::optional<Color> background) const
{
    Rect saved_clip = painter.clip();
    // Meeting the caller's clip means drawing can only narrow it. The early return comes before
    // the clip is changed, so nothing needs restoring there.
    Rect visible = rect.intersected(saved_clip);
    if (visible.is_empty())
        return;
    painter.set_clip(visible);

    int cell_height = m_font.metrics().height;
    int y = rect.top;
    if ((m_format & TEXT_SINGLE_LINE) && (m_format & TEXT_VERTICAL_CENTER))
        y += floor_half(rect.height() - cell_height);
    for (const Line& line : m_lines) {
        if (y >= visible.bottom)
            break;
        // Lines wholly above the visible part are skipped, but y must still advance past them.
        if (y + cell_height > visible.top) {
            int x = line_left(rect, line.width);
            // The band goes down before the text, and spans the gaps that tabs leave between
            // pieces.
            if (background)
                painter.fill_rect(Rect::from_size(x, y, line.width, cell_height), *background);
            walk_segments(line.text, [&](std::string_view piece, int offset) {
                m_font.draw(painter, x + offset, y, piece, text_color);
            });
        }
        y += cell_height;
    }
    painter.set_clip(saved_clip);
}

void draw_text(Painter& painter, const Font& font, const Rect& rect, std::string_view text, unsigned format,
    Color text_color, std::optional<Color> background)
{
    // Wrapping at the rectangle's own width keeps the line breaks in step with where draw clips.
    TextLayout(font, text, format, rect.width()).draw(painter, rect, text_color, background);
}

// To get the size draw_text will need with TEXT_WORD_BREAK, pass the rectangle's width; at a wrap
// width of 0 each word lands on its own line.
TextExtent measure_text(const Font& font, std::string_view text, unsigned format, int wrap_width)
{
    return TextLayout(font, text, format, wrap_width).extent();
}

} // namespace platform
