#pragma once

#include "Font.h"

#include <optional>
#include <string_view>
#include <vector>

namespace platform {

// How draw_text places text in its rectangle; any set of these bits, left
// and top aligned when none is given.
enum TextFormat : unsigned {
    TEXT_CENTER = 1u << 0,
    TEXT_RIGHT = 1u << 1,
    // Only with TEXT_SINGLE_LINE: a block of several lines stays at the top.
    TEXT_VERTICAL_CENTER = 1u << 2,
    // Line break characters are not honoured; they take no room and show nothing.
    TEXT_SINGLE_LINE = 1u << 3,
    // Tabs move to the next multiple of eight average character widths,
    // counted from where the line starts. Without this bit a tab takes no room.
    TEXT_EXPAND_TABS = 1u << 4,
    // A line wider than the rectangle wraps at its last blank that still fits.
    TEXT_WORD_BREAK = 1u << 5,
};

struct TextExtent {
    int width = 0;
    int height = 0;
    bool operator==(const TextExtent&) const = default;
};

// Text broken into the lines it will be drawn as. "\n", "\r\n" and a lone
// "\r" each end a line; a break at the very end opens no further line, and
// an empty text is one empty line.
class TextLayout {
public:
    struct Line {
        std::string_view text;
        int width = 0;
    };

    // wrap_width matters only with TEXT_WORD_BREAK. The layout refers to the
    // text and the font, which must outlive it.
    TextLayout(const Font& font, std::string_view text, unsigned format, int wrap_width = 0);

    const std::vector<Line>& lines() const { return m_lines; }
    // The widest line by the number of lines times the cell height.
    TextExtent extent() const;
    // Where the lines stand once drawn in rect: the bands they cover, cut to rect.
    Rect bounds(const Rect& rect) const;

    // Draws inside rect and nowhere else. With a background, each line stands
    // on a band of it as wide as the line and as high as the cell.
    void draw(Painter& painter, const Rect& rect, Color text_color, std::optional<Color> background) const;

private:
    template<typename Visit>
    int walk_segments(std::string_view line, Visit visit) const;
    int line_width(std::string_view line) const;
    void add_line(std::string_view line);
    void add_wrapped_line(std::string_view line);
    int line_left(const Rect& rect, int width) const;

    const Font& m_font;
    unsigned m_format = 0;
    int m_wrap_width = 0;
    std::vector<Line> m_lines;
};

void draw_text(Painter& painter, const Font& font, const Rect& rect, std::string_view text, unsigned format,
    Color text_color, std::optional<Color> background);
TextExtent measure_text(const Font& font, std::string_view text, unsigned format, int wrap_width = 0);

} // namespace platform
