#include "platform/Api.h"
#include "services/Alert.h"
#include "services/Events.h"
#include "services/WindowServices.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace platform;

// Sections: the text and the captions; the sizes; the box's window; the
// modal loop; UI_ALERT itself.

namespace {

constexpr const char* ALERT_CLASS = "numbrio alert";
constexpr size_t TEXT_LIMIT = 1000;
constexpr size_t BUTTON_LIMIT = 8;
constexpr size_t CAPTION_ROOM = 80;
constexpr uint16_t TEXT_ID = 0;

// The one box that exists while UI_ALERT runs.
struct OpenAlert {
    Handle box = 0;
    std::string read;      // the text as assistive technology reads it, lines ended by "\n"
    Handle icon = 0;
    Point icon_place;
    int16_t buttons = 0;
    int16_t chosen = 0;
};
OpenAlert s_alert;

// ---- The text and the captions ----------------------------------------------

struct AlertText {
    std::string shown;     // lines ended by CR LF, "&" doubled so that it shows as itself
    int characters = 0;    // of the converted text, each line break counted as two
    int lines = 1;         // L
    int longest = 0;       // M
};

// Sizes count characters, not bytes: a translated text takes the room its
// letters need, and "12 ÷ 3 = 4" is ten characters.
AlertText convert_text(std::string_view text)
{
    text = utf8::first(text, TEXT_LIMIT);
    AlertText result;
    int line_length = 0;
    for (size_t index = 0; index < text.size();) {
        size_t start = index;
        char32_t character = utf8::decode(text, index);
        if (character == '|') {
            result.shown += "\r\n";
            result.characters += 2;
            ++result.lines;
            line_length = 0;
            continue;
        }
        // A backslash at the very end has nothing to make literal and shows nothing.
        if (character == '\\') {
            if (index == text.size())
                break;
            start = index;
            character = utf8::decode(text, index);
        }
        result.shown += character == '&' ? std::string_view("&&") : text.substr(start, index - start);
        ++result.characters;
        result.longest = std::max(result.longest, ++line_length);
    }
    result.shown += "\r\n";
    result.characters += 2;
    return result;
}

// At most eight captions, cut where the room of 80 characters (each caption
// counted with one more) runs out; a caption that finds no room gets no button.
std::vector<std::string> split_captions(std::string_view buttons)
{
    std::vector<std::string> captions;
    size_t used = 0;
    size_t start = 0;
    while (captions.size() < BUTTON_LIMIT && used + 1 <= CAPTION_ROOM) {
        size_t end = buttons.find('|', start);
        std::string_view caption = buttons.substr(start, end == std::string_view::npos ? end : end - start);
        caption = utf8::first(caption, CAPTION_ROOM - used - 1);
        captions.emplace_back(caption);
        used += utf8::length(caption) + 1;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return captions;
}

// "_" becomes the platform's mnemonic marker; a marker character of the
// caption's own is doubled so that it shows as itself.
std::string with_mnemonic(const std::string& caption)
{
    std::string marked;
    for (char character : caption)
        marked += character == '_' ? std::string("&") : (character == '&' ? std::string("&&") : std::string(1, character));
    return marked;
}

// ---- The sizes -----------------------------------------------------------------

// All in pixels. Every quotient is positive, so plain division is the floor;
// the halvings are shifts as the layout has always had them.
struct AlertLayout {
    int width = 0;        // W
    int height = 0;       // H
    int text_left = 0;    // T
    int icon_room = 0;    // I
    int caption = 0;      // c, in characters
    int first_left = 0;   // X
    int button_top = 0;   // Y
};

AlertLayout lay_out(const AlertText& text, int16_t buttons, int longest_caption, bool has_icon, int bx, int by)
{
    AlertLayout layout;
    int lines = text.lines;
    layout.caption = longest_caption + 2;
    int row = ((layout.caption + 1) * buttons + 2) * bx;
    layout.height = (lines + 4) * by;
    layout.text_left = bx >> 1;
    if (has_icon) {
        layout.icon_room = system_metric(metric::ICON_WIDTH) + 16;
        layout.height = std::max(layout.height, 3 * by + system_metric(metric::ICON_HEIGHT) + 12);
        row += layout.icon_room;
        layout.text_left += layout.icon_room;
    }
    int characters = std::max(text.longest, row / bx);
    layout.width = std::max(characters * bx + layout.icon_room, row) + 20;
    layout.first_left = (layout.width - buttons * (layout.caption + 1) * bx) >> 1;
    if (layout.first_left < layout.icon_room)
        layout.first_left = layout.icon_room + 4;
    layout.button_top = (8 * (lines + 1) + (lines == 1 ? 4 : 0)) * by / 8;
    return layout;
}

Handle icon_for(int16_t icon)
{
    switch (icon) {
    case UI_ICONEXCLAMATION:
        return LoadIcon(icon_id::EXCLAMATION);
    case UI_ICONQUESTION:
        return LoadIcon(icon_id::QUESTION);
    case UI_ICONSTOP:
        return LoadIcon(icon_id::STOP);
    case UI_ICONINFORMATION:
        return LoadIcon(icon_id::INFORMATION);
    case UI_ICONPROGRAM:
        return LoadIcon(icon_id::APPLICATION);
    default:
        return 0;
    }
}

// ---- The box's window ------------------------------------------------------------

// The text and the buttons stand on the box's grey: the text's control is
// filled with that grey and its letters drawn without a background.
Param alert_control_color(Handle context, uint16_t kind)
{
    if (kind == control_color::STATIC) {
        SetTextColor(context, system_color(SystemColor::window_text));
        SetBkColor(context, rgb(192, 192, 192));
        set_background_opaque(context, false);
        return GetStockObject(stock::LIGHT_GRAY_BRUSH);
    }
    SetTextColor(context, system_color(SystemColor::button_text));
    SetBkColor(context, system_color(SystemColor::button_face));
    return GetStockObject(stock::LIGHT_GRAY_BRUSH);
}

void note_choice(Handle box, uint16_t id, Param lparam)
{
    if (id >= 1 && id <= s_alert.buttons && static_cast<Handle>(lparam & 0xFFFF) == get_dialog_item(box, id))
        s_alert.chosen = static_cast<int16_t>(id);
}

// The box reads as an alert named by its first line, its whole text the
// description; the empty lines that end most texts are left out.
void describe_alert(AccessibleNode& node)
{
    node.role = AccessibleRole::alert;
    std::string text = s_alert.read;
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    node.name = plain_accessible_text(text.substr(0, text.find('\n')));
    node.description = text;
}

// The text without its escapes: each "|" a line end.
std::string readable_text(std::string_view shown)
{
    std::string text;
    for (size_t index = 0; index < shown.size(); ++index) {
        if (shown.compare(index, 2, "\r\n") == 0) {
            text += '\n';
            ++index;
        } else if (shown.compare(index, 2, "&&") == 0) {
            text += '&';
            ++index;
        } else {
            text += shown[index];
        }
    }
    return text;
}

// The program's callbacks see the box's messages first, as they see those
// of the numbered windows; what they leave is the box's own.
Param alert_procedure(Handle window, uint16_t message, uint16_t wparam, Param lparam)
{
    if (Param handled = 0; UI_RUNCALLBACK(window, message, wparam, lparam, handled))
        return handled;
    switch (message) {
    case msg::PAINT: {
        Rect painted;
        Handle context = begin_paint(window, painted);
        if (window == s_alert.box && s_alert.icon)
            DrawIcon(context, s_alert.icon_place.x, s_alert.icon_place.y, s_alert.icon);
        end_paint(window);
        return 0;
    }
    case msg::CONTROL_COLOR:
        return alert_control_color(wparam, static_cast<uint16_t>((lparam >> 16) & 0xFFFF));
    case msg::COMMAND:
        if (window == s_alert.box)
            note_choice(window, wparam, lparam);
        return 0;
    case msg::CLOSE:
        return 0;
    case msg::DESCRIBE:
        if (window != s_alert.box)
            return 0;
        describe_alert(*reinterpret_cast<AccessibleNode*>(lparam));
        return 1;
    case msg::DESCRIBE_ITEM:
        return wparam == TEXT_ID ? describe_item::LEAVE_OUT : 0;
    default:
        return default_window_proc(window, message, wparam, lparam);
    }
}

void register_alert_class()
{
    if (find_class(ALERT_CLASS))
        return;
    WindowClass alert_class;
    alert_class.name = ALERT_CLASS;
    alert_class.procedure = &alert_procedure;
    alert_class.background = GetStockObject(stock::LIGHT_GRAY_BRUSH);
    register_class(std::move(alert_class));
}

Handle create_child(std::string_view class_name, std::string_view text, uint32_t child_style, const Rect& rect,
    uint16_t id)
{
    Handle child = create_window(class_name, text, style::VISIBLE | child_style, rect, s_alert.box, id);
    if (!child)
        UI_FATALERROR(UI_ERRNOWINDOW);
    return child;
}

// A box larger than the screen stays where the centring puts it, partly off
// the screen: its buttons are still reachable from the keyboard.
void create_box(const AlertText& text, const std::vector<std::string>& captions, int16_t default_button,
    const AlertLayout& layout, int bx, int by)
{
    int left = (system_metric(metric::SCREEN_WIDTH) - layout.width) >> 1;
    int top = (system_metric(metric::SCREEN_HEIGHT) - layout.height) >> 1;
    s_alert.box = create_window(ALERT_CLASS, "", style::DIALOG_FRAME | style::TOPMOST | style::VISIBLE,
        Rect::from_size(left, top, layout.width, layout.height));
    if (!s_alert.box)
        UI_FATALERROR(UI_ERRNOWINDOW);
    // New controls take the font of their parent's drawing context.
    SelectObject(get_dc(s_alert.box), GetStockObject(stock::SYSTEM_FONT));
    create_child("static", text.shown, style::TEXT_LEFT,
        Rect::from_size(layout.text_left, by >> 1, text.characters * bx, text.lines * by), TEXT_ID);
    int step = (layout.caption + 1) * bx;
    for (size_t index = 0; index < captions.size(); ++index) {
        auto id = static_cast<uint16_t>(index + 1);
        uint32_t kind = id == default_button ? style::DEFAULT_PUSH_BUTTON : style::PUSH_BUTTON;
        create_child("button", with_mnemonic(captions[index]), kind | style::TAB_STOP,
            Rect::from_size(layout.first_left + static_cast<int>(index) * step, layout.button_top,
                layout.caption * bx, by + 8),
            id);
    }
}

// ---- The modal loop ------------------------------------------------------------

// Every message already waiting is handled as a poll would handle it. A
// redraw among them keeps its window's paint-pending flag set, so the
// program hears of it from a poll after the box has closed.
void process_waiting_messages()
{
    Message message;
    while (peek_message(message, 0, true)) {
        translate_message(message);
        dispatch_message(message);
    }
}

// Runs until a button of the box is chosen; Escape chooses the default one.
void run_box(int16_t default_button)
{
    run_modal_loop(
        s_alert.box, [] { return s_alert.chosen != 0; },
        [default_button] {
            if (default_button > 0)
                click_button(get_dialog_item(s_alert.box, static_cast<uint16_t>(default_button)));
        });
}

void paint_box_now()
{
    update_window(s_alert.box);
    for (Handle child : get_children(s_alert.box))
        update_window(child);
}

} // namespace

int16_t UI_ALERT(int16_t icon, std::string_view text, int16_t default_button, std::string_view buttons)
{
    process_waiting_messages();
    AlertText converted = convert_text(text);
    std::vector<std::string> captions = split_captions(buttons);
    size_t longest_caption = 0;
    for (const std::string& caption : captions)
        longest_caption = std::max(longest_caption, utf8::length(caption));
    if (longest_caption == 0)
        return -1;

    Font::Metrics font = system_font_metrics();
    int bx = font.average_char_width;
    int by = font.height;
    s_alert = OpenAlert {};
    s_alert.icon = icon_for(icon);
    s_alert.icon_place = { (bx >> 1) + 8, (by >> 1) + 6 };
    s_alert.buttons = static_cast<int16_t>(captions.size());
    s_alert.read = readable_text(converted.shown);
    AlertLayout layout = lay_out(converted, s_alert.buttons, static_cast<int>(longest_caption), s_alert.icon != 0,
        bx, by);
    register_alert_class();
    create_box(converted, captions, default_button, layout, bx, by);

    pump_input();
    discard_typed_keys();
    set_capture(s_alert.box);
    if (default_button >= 1 && default_button <= s_alert.buttons)
        SetFocus(get_dialog_item(s_alert.box, static_cast<uint16_t>(default_button)));
    paint_box_now();
    if (s_alert.icon)
        DrawIcon(get_dc(s_alert.box), s_alert.icon_place.x, s_alert.icon_place.y, s_alert.icon);

    run_box(default_button);
    int16_t chosen = s_alert.chosen;
    destroy_window(s_alert.box);
    release_capture();
    s_alert = OpenAlert {};
    return chosen;
}

std::string UI_LITERAL(std::string_view text)
{
    std::string literal;
    literal.reserve(text.size());
    for (char character : text) {
        if (character == '|' || character == '\\')
            literal += '\\';
        literal += character;
    }
    return literal;
}

namespace {

// The longest line of a file's name in an alert, and the most of it shown.
constexpr size_t PATH_LINE = 60;
constexpr size_t PATH_SHOWN = 480;

bool inside_a_character(std::string_view text, size_t at)
{
    return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
}

} // namespace

std::string UI_PATHLINES(std::string_view path)
{
    std::string name;
    for (char character : path)
        name += static_cast<unsigned char>(character) < 0x20 || character == 0x7F ? '?' : character;
    if (name.size() > PATH_SHOWN) {
        size_t head = PATH_SHOWN / 2;
        size_t tail = name.size() - PATH_SHOWN / 2;
        while (head > 0 && inside_a_character(name, head))
            --head;
        while (inside_a_character(name, tail))
            ++tail;
        name = name.substr(0, head) + "\xE2\x80\xA6" + name.substr(tail);
    }
    std::string lines;
    size_t line_start = 0;
    while (name.size() - line_start > PATH_LINE) {
        size_t slash = name.rfind('/', line_start + PATH_LINE - 1);
        size_t end = slash != std::string::npos && slash > line_start ? slash + 1 : line_start + PATH_LINE;
        while (end > line_start + 1 && inside_a_character(name, end))
            --end;
        lines += UI_LITERAL(std::string_view(name).substr(line_start, end - line_start)) + "|";
        line_start = end;
    }
    return lines + UI_LITERAL(std::string_view(name).substr(line_start));
}
