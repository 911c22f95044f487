/*
 * Paints the parts of menus and controls with system colours looked up at the time of each call,
 * and keeps no state of its own. Most methods draw straight into the Painter they are given;
 * caption starts from a context handle instead and takes the font, colours and clip from there.
 * Text with mnemonic markers passes through parse_mnemonic before it is measured or drawn, so
 * measuring and drawing work on the same stripped text. Rectangles are half open: the last pixel
 * column is right - 1 and the last row is bottom - 1.
 */
#include "StylePainter.h"

#include "platform/gfx/Bevel.h"
#include "platform/gfx/TextLayout.h"
#include "platform/gfx/Utf8.h"
#include "platform/window/DeviceContext.h"
#include "platform/window/GraphicsObjects.h"
#include "platform/window/Platform.h"
#include "platform/window/WindowApi.h"

#include <array>
#include <string>

namespace platform {

int StylePainter::mnemonic_text(Painter& painter, const Font& font, Point top_left, std::string_view text, Color color)
{
    Mnemonic parsed = parse_mnemonic(text);
    int width = font.draw(painter, top_left.x, top_left.y, parsed.text, color);
    if (parsed.marked != std::string::npos) {
        // The underline starts where the text before the marked letter ends. "Mi&nimize" becomes
        // "Minimize" with marked at 2, so left is moved by the width of "Mi".
        int left = top_left.x + font.text_width(std::string_view(parsed.text).substr(0, parsed.marked));
        int advance = font.advance(mnemonic_character(parsed));
        int y = top_left.y + font.metrics().ascent + 1;
        painter.fill_rect(Rect::from_size(left, y, advance, 1), color);
    }
    return width;
}

int StylePainter::mnemonic_text_width(const Font& font, std::string_view text)
{
    return font.text_width(parse_mnemonic(text).text);
}

void StylePainter::menu_bar(Painter& painter, const Rect& rect)
{
    // The fill stops one row short, because the bottom row belongs to the line drawn next.
    painter.fill_rect({ rect.left, rect.top, rect.right, rect.bottom - 1 }, system_color(SystemColor::menu));
    painter.fill_rect({ rect.left, rect.bottom - 1, rect.right, rect.bottom }, system_color(SystemColor::frame));
}

void StylePainter::menu_item(Painter& painter, const Rect& rect, bool selected)
{
    painter.fill_rect(rect, system_color(selected ? SystemColor::highlight : SystemColor::menu));
}

void StylePainter::popup_panel(Painter& painter, const Rect& rect)
{
    painter.fill_rect(rect, system_color(SystemColor::menu));
    bevel::edges(painter, rect, system_color(SystemColor::button_highlight), system_color(SystemColor::button_shadow));
}

void StylePainter::menu_separator(Painter& painter, const Rect& rect)
{
    // With a rect 6 pixels high, middle is top + 3: the shadow takes row 2 and the highlight row
    // 3, and the pair reads as a groove.
    int middle = rect.top + rect.height() / 2;
    painter.fill_rect({ rect.left, middle - 1, rect.right, middle }, system_color(SystemColor::button_shadow));
    painter.fill_rect({ rect.left, middle, rect.right, middle + 1 }, system_color(SystemColor::button_highlight));
}

// ---- Controls ----------------------------------------------------------------

void StylePainter::push_button(Painter& painter, const Rect& rect, bool pressed, bool is_default)
{
    // Leaving the corners out rounds the button off against its background.
    Painter rounded = painter;
    // The corners are excluded on the copy, so everything below has to draw through rounded, the
    // raised panel included; drawing through painter would fill the corners again.
    for (Point corner : { Point { rect.left, rect.top }, Point { rect.right - 1, rect.top },
             Point { rect.left, rect.bottom - 1 }, Point { rect.right - 1, rect.bottom - 1 } })
        rounded.exclude(Rect::from_size(corner.x, corner.y, 1, 1));
    Rect face = rect;
    // A button that is both default and pressed still gets a single dark frame. The face shrinks
    // by that pixel, so that what follows is drawn inside the frame and not over it.
    if (is_default || pressed) {
        rounded.draw_frame(face, system_color(SystemColor::button_dark_shadow));
        face = face.inset(1);
    }
    if (pressed) {
        rounded.fill_rect(face, system_color(SystemColor::button_face));
        rounded.draw_frame(face, system_color(SystemColor::button_shadow));
    } else {
        bevel::raised_panel(rounded, face, false);
    }
}

void StylePainter::check_box(Painter& painter, Point top_left, bool checked, bool pressed, bool disabled)
{
    Rect box = Rect::from_size(top_left.x, top_left.y, CHECK_BOX_SIZE, CHECK_BOX_SIZE);
    bool grey_inside = pressed || disabled;
    // This paints the whole box, inside included, so it has to come before the mark.
    bevel::sunken_field(painter, box, system_color(grey_inside ? SystemColor::button_face : SystemColor::window));
    if (!checked)
        return;
    // Seven by seven, in the middle of the nine by nine inside.
    static constexpr std::array<const char*, 7> MARK = {
        "......#",
        ".....##",
        "#...###",
        "##.###.",
        "#####..",
        ".###...",
        "..#....",
    };
    Color ink = system_color(disabled ? SystemColor::gray_text : SystemColor::window_text);
    // The offset 3 is the two-pixel edge of the sunken field and one pixel of margin. The mark
    // thus covers 3 to 9 in a box whose inside runs from 2 to 10.
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 7; ++column)
            if (MARK[row][column] == '#')
                painter.set_pixel(box.left + 3 + column, box.top + 3 + row, ink);
}

void StylePainter::radio_button(Painter& painter, Point top_left, bool checked, bool pressed, bool disabled)
{
    // 'o' the outer ring, 'i' the inner ring, 'w' the inside. Each ring is
    // dark above the diagonal from bottom left to top right and light below
    // it, so that the circle sinks the way the square fields do.
    static constexpr std::array<const char*, RADIO_BUTTON_SIZE> SHAPE = {
        "....oooo....",
        "..ooiiiioo..",
        ".oiiwwwwiio.",
        ".oiwwwwwwio.",
        "oiwwwwwwwwio",
        "oiwwwwwwwwio",
        "oiwwwwwwwwio",
        "oiwwwwwwwwio",
        ".oiwwwwwwio.",
        ".oiiwwwwiio.",
        "..ooiiiioo..",
        "....oooo....",
    };
    static constexpr std::array<const char*, 4> DOT = { ".##.", "####", "####", ".##." };
    Color inside = system_color(pressed || disabled ? SystemColor::button_face : SystemColor::window);
    for (int row = 0; row < RADIO_BUTTON_SIZE; ++row) {
        for (int column = 0; column < RADIO_BUTTON_SIZE; ++column) {
            char part = SHAPE[row][column];
            // The diagonal is where row + column is 11. Two ring pixels lie on it, row 2 column 9
            // and row 9 column 2; both belong to the inner ring, and the second condition makes
            // them dark.
            bool upper = row + column < RADIO_BUTTON_SIZE - 1 || (part == 'i' && row + column == RADIO_BUTTON_SIZE - 1);
            Color color = inside;
            if (part == 'o')
                color = system_color(upper ? SystemColor::button_shadow : SystemColor::button_highlight);
            else if (part == 'i')
                color = system_color(upper ? SystemColor::button_dark_shadow : SystemColor::button_face);
            else if (part != 'w')
                continue;
            // Pixels marked '.' never get here, so the background stays visible around the circle.
            painter.set_pixel(top_left.x + column, top_left.y + row, color);
        }
    }
    if (!checked)
        return;
    Color ink = system_color(disabled ? SystemColor::gray_text : SystemColor::window_text);
    // Four pixels of offset on each side centre the four-pixel dot in the twelve-pixel button.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            if (DOT[row][column] == '#')
                painter.set_pixel(top_left.x + 4 + column, top_left.y + 4 + row, ink);
}

void StylePainter::focus_rect(Painter& painter, const Rect& rect)
{
    bevel::focus_ring(painter, rect);
}

char32_t StylePainter::mnemonic_character(const Mnemonic& parsed)
{
    // npos is the largest size_t, so this one comparison also covers a caption without a marked
    // letter.
    if (parsed.marked >= parsed.text.size())
        return 0;
    size_t index = parsed.marked;
    // marked counts bytes, not characters; decoding from there yields the whole letter even where
    // it takes several bytes in UTF-8.
    return utf8::decode(parsed.text, index);
}

StylePainter::Mnemonic StylePainter::parse_mnemonic(std::string_view caption)
{
    Mnemonic result;
    result.text.reserve(caption.size());
    // Going byte by byte is enough, since no byte inside a longer UTF-8 sequence equals '&'. "Save
    // && &Exit" becomes "Save & Exit" with marked at 7, the place of the "E".
    for (size_t index = 0; index < caption.size(); ++index) {
        if (caption[index] != '&') {
            result.text += caption[index];
            continue;
        }
        // Steps onto the character after the marker. A single "&" at the very end has none and is
        // dropped.
        if (++index == caption.size())
            break;
        // The first marked letter counts; later markers are still taken out of the text but mark
        // nothing. The size is read before the letter is appended, which makes it the letter's own
        // index.
        if (caption[index] != '&' && result.marked == std::string::npos)
            result.marked = result.text.size();
        result.text += caption[index];
    }
    return result;
}

namespace {

// Falls back to the system font when the context's handle leads to no font object, or to one that
// holds no font, so callers need no check.
const Font& font_of(const DeviceContext& context)
{
    auto& handles = Platform::current().handles();
    if (auto* font = handles.find<FontObject>(context.font, ObjectKind::font); font && font->font)
        return *font->font;
    return *Platform::current().system_font();
}

// Halves toward minus infinity, as the text layout centres its lines.
int floor_half(int value)
{
    // Plain division rounds toward zero, which differs for odd negative values: -3 gives -2 here
    // and not -1. Negative values arise when the text is larger than its rectangle.
    return value >= 0 ? value / 2 : -((1 - value) / 2);
}

// Centring wins when both alignment bits are set. A line wider than rect gets a left edge outside
// it when centred or right-aligned.
int line_left(const Rect& rect, int width, unsigned format)
{
    if (format & TEXT_CENTER)
        return rect.left + floor_half(rect.width() - width);
    if (format & TEXT_RIGHT)
        return rect.right - width;
    return rect.left;
}

} // namespace

Rect StylePainter::caption(Handle context, const Rect& rect, std::string_view caption, unsigned format, bool disabled)
{
    auto* device = Platform::current().handles().find<DeviceContext>(context, ObjectKind::context);
    if (!device)
        return {};
    const Font& font = font_of(*device);
    Mnemonic parsed = parse_mnemonic(caption);
    // The lines of the layout point into parsed.text, as the pointer subtraction below relies on,
    // so parsed must stay alive and unchanged while layout is in use.
    TextLayout layout(font, parsed.text, format, rect.width());
    int cell_height = font.metrics().height;
    int first_top = rect.top;
    if ((format & TEXT_SINGLE_LINE) && (format & TEXT_VERTICAL_CENTER))
        first_top += floor_half(rect.height() - cell_height);

    Rect covered;
    int y = first_top;
    Rect underline;
    // Works out the covered area and the underline before anything is drawn, as the disabled look
    // draws both twice. The positions must agree with those layout.draw uses, or the underline
    // would miss its letter.
    for (const TextLayout::Line& line : layout.lines()) {
        int x = line_left(rect, line.width, format);
        // A blank line still counts as one pixel wide, so that its height is part of the result.
        covered = covered.united(Rect::from_size(x, y, std::max(line.width, 1), cell_height));
        auto start = static_cast<size_t>(line.text.data() - parsed.text.data());
        // Finds the line that holds the marked letter. For a line starting at byte 5 and a mark at
        // 7, the two bytes before the letter are measured; npos lies in no line.
        if (parsed.marked >= start && parsed.marked < start + line.text.size()) {
            std::string_view before = line.text.substr(0, parsed.marked - start);
            // Tabs are expanded here just when the caption expands them, so that a tab ahead of
            // the letter moves the underline as far as the letter.
            int offset = measure_text(font, before, (format & TEXT_EXPAND_TABS) | TEXT_SINGLE_LINE).width;
            int advance = font.advance(mnemonic_character(parsed));
            underline = Rect::from_size(x + offset, y + font.metrics().ascent + 1, std::max(advance - 1, 1), 1);
        }
        y += cell_height;
    }

    Painter painter = painter_for(context);
    std::optional<Color> background;
    if (device->opaque)
        background = device->background_color;
    auto draw_pass = [&](int shift, Color color, std::optional<Color> band) {
        layout.draw(painter, rect.translated(shift, shift), color, band);
        // The underline is clipped to rect and to the clip already in force, on a copy, so that
        // the painter used for the text keeps its own clip. The clip does not move with shift.
        Painter clipped = painter;
        clipped.set_clip(rect.intersected(painter.clip()));
        clipped.fill_rect(underline.translated(shift, shift), color);
    };
    if (disabled) {
        // Grey text with a light shadow, as if pressed into the surface.
        draw_pass(1, system_color(SystemColor::button_highlight), background);
        // No background band in this pass: it would paint over the light shadow that the first
        // pass has just drawn.
        draw_pass(0, system_color(SystemColor::gray_text), std::nullopt);
    } else {
        draw_pass(0, device->shown_text_color(), background);
    }
    return covered;
}

} // namespace platform
