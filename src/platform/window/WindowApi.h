#pragma once

// The window room's calls: windows and messages, painting and drawing
// contexts, graphics objects, icons, beeps and the machine's services. The
// program reaches the calls it names under its own names (CreatePen,
// SetTextColor, ...) through the facade, platform/Api.h.
//
// Sections: windows; messages and painting; drawing contexts; graphics
// objects; system; process.

#include "platform/backend/Backend.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Painter.h"
#include "platform/gfx/SystemColors.h"
#include "platform/system/Metrics.h"
#include "platform/window/Message.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowStyle.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// ---- Windows ---------------------------------------------------------------

bool register_class(WindowClass window_class);
WindowClass* find_class(std::string_view name);

// rect is the outer rectangle: on the screen for a top-level window, in the
// parent's inner coordinates for a child. Returns 0 when it cannot be made.
Handle create_window(std::string_view class_name, std::string_view text, uint32_t style, const Rect& rect,
    Handle parent = 0, uint16_t id = 0);
void destroy_window(Handle window);
bool is_window(Handle window);

void show_window(Handle window, bool show);
bool is_window_visible(Handle window); // it and all its parents are shown
void minimize_window(Handle window);
void restore_window(Handle window);
bool is_minimized(Handle window);
void move_window(Handle window, const Rect& rect);
void bring_to_top(Handle window);
void enable_window(Handle window, bool enable);

void set_window_text(Handle window, std::string_view text);
std::string get_window_text(Handle window);
// A new frame style (caption, system menu, ...) in place of the old one; the
// outer rectangle stays, the inner area changes with the frame.
void set_window_style(Handle window, uint32_t style);
uint32_t get_window_style(Handle window);

Rect window_rect(Handle window);   // outer, on the screen
Rect client_rect(Handle window);   // (0, 0, inner width, inner height)
Rect client_rect_on_screen(Handle window);
Point screen_to_client(Handle window, Point point);
Handle get_parent(Handle window);
Handle top_level_of(Handle window);
bool is_descendant(Handle window, Handle ancestor); // true for the window itself too
const std::vector<Handle>& get_children(Handle window);
Handle get_dialog_item(Handle parent, uint16_t id);
uint16_t get_window_id(Handle window);
Handle window_from_point(Point screen);

Handle active_window();
void activate_window(Handle window);
Handle set_focus(Handle window); // returns the window that had the focus
Handle get_focus();
Handle set_capture(Handle window);
void release_capture();
Handle get_capture();

namespace class_word {
constexpr int BACKGROUND = 1;
constexpr int ICON = 2;
}
uint16_t set_class_word(Handle window, int index, uint16_t value);
uint16_t get_class_word(Handle window, int index);

// ---- Messages and painting -------------------------------------------------

// Takes or looks at the next message for filter and its descendants (0: any
// window). A paint message is made only when nothing else is waiting.
bool peek_message(Message& message, Handle filter, bool remove);
// Like peek_message with removal, but rests until a message comes.
void get_message(Message& message, Handle filter);
// Adds a character message after a key that types one.
void translate_message(const Message& message);
Param dispatch_message(const Message& message);
Param send_message(Handle window, uint16_t message, uint16_t wparam = 0, Param lparam = 0);
bool post_message(Handle window, uint16_t message, uint16_t wparam = 0, Param lparam = 0);
Param default_window_proc(Handle window, uint16_t message, uint16_t wparam, Param lparam);
// Hands every shown window whose pixels changed to the desktop.
void present_changed_windows();
// Shows what was drawn, then rests until input arrives, unless a message
// for filter's windows (0: any) is already waiting.
void rest(Handle filter = 0);
// Routes all of the backend's waiting input into the queue at once, as a
// modal box does before it drops the keys typed ahead of it.
void pump_input();

// area in inner coordinates; nullptr means the whole inner area.
void invalidate(Handle window, const Rect* area = nullptr, bool erase = true);
void validate(Handle window);
Rect invalid_rect(Handle window);
// Erases the invalid area with the class brush (when asked), validates it,
// and gives the window's drawing context.
Handle begin_paint(Handle window, Rect& painted);
void end_paint(Handle window);
// Sends the paint message at once when the window has an invalid area.
void update_window(Handle window);

// ---- Drawing contexts ------------------------------------------------------

// The window's own context, the same for its whole life.
Handle get_dc(Handle window);

Color set_text_color(Handle context, Color color);
Color set_background_color(Handle context, Color color);
Color get_text_color(Handle context);
Color get_background_color(Handle context);
void set_background_opaque(Handle context, bool opaque);
Handle select_object(Handle context, Handle object); // returns the object it replaced

void move_to(Handle context, int x, int y);
void line_to(Handle context, int x, int y);
// Outline with the pen, inside with the brush; right and bottom excluded.
void rectangle(Handle context, int left, int top, int right, int bottom);
void fill_rect(Handle context, const Rect& rect, Handle brush);
void draw_focus_rect(Handle context, const Rect& rect);
void set_pixel(Handle context, int x, int y, Color color);
Color get_pixel(Handle context, int x, int y);
void text_out(Handle context, int x, int y, std::string_view text);
void draw_text(Handle context, const Rect& rect, std::string_view text, unsigned format);
// Width in the low 16 bits, height in the high 16 bits.
uint32_t get_text_extent(Handle context, std::string_view text);
Font::Metrics text_metrics(Handle context);
// The painter a control draws itself with: the context's window, clipped
// to it and to its parents, with its children left out.
Painter painter_for(Handle context);

// ---- Graphics objects ------------------------------------------------------

namespace stock {
constexpr int WHITE_BRUSH = 0x20;
constexpr int LIGHT_GRAY_BRUSH = 0x21;
constexpr int GRAY_BRUSH = 0x22;
constexpr int DARK_GRAY_BRUSH = 0x23;
constexpr int BLACK_BRUSH = 0x24;
constexpr int NULL_BRUSH = 0x25;
constexpr int WHITE_PEN = 0x30;
constexpr int BLACK_PEN = 0x31;
constexpr int NULL_PEN = 0x32;
// Stock fonts keep the numbers 10..16 (there is no 15); 13 is the system font.
constexpr int FIRST_FONT = 10;
constexpr int SYSTEM_FONT = 13;
constexpr int LAST_FONT = 16;
} // namespace stock

namespace pen_style {
constexpr int SOLID = 0;
constexpr int NONE = 5;
constexpr int INSIDE_FRAME = 6;
} // namespace pen_style

Handle get_stock_object(int object);
Handle create_pen(int style, int width, Color color);
Handle create_solid_brush(Color color);
// height > 0: cell height in pixels; weight 700 and above is bold.
Handle create_font(int height, int weight);
bool delete_object(Handle object);
bool is_stock_object(Handle object);

namespace icon_id {
constexpr int APPLICATION = 1; // the program's own icon
constexpr int QUESTION = 0x101;
constexpr int EXCLAMATION = 0x102;
constexpr int STOP = 0x103;
constexpr int INFORMATION = 0x104;
} // namespace icon_id

Handle load_icon(int icon);
bool draw_icon(Handle context, int x, int y, Handle icon);

// ---- System ----------------------------------------------------------------

// A metric:: value; the screen size is the desktop's.
int system_metric(int which);


// A beep:: kind.
void message_beep(uint16_t kind);

// The system font's measures, which a box sizes itself by.
Font::Metrics system_font_metrics();
// Drops the keys typed but not yet taken, as a box does that must not be
// answered by keys typed ahead of it.
void discard_typed_keys();
// The mouse buttons held down now, mouse:: bits.
uint16_t mouse_buttons();

// Milliseconds since the platform started, for message time stamps.
uint32_t milliseconds();

std::string clipboard_text();
void set_clipboard_text(const std::string& text);

// ---- Process ---------------------------------------------------------------

// Ends the process with the code; tests replace the end by a hook.
[[noreturn]] void exit_process(int code);
// Ends the process as a session's end asks (the hook sees its exit code).
[[noreturn]] void exit_process(const SessionEnd& end);

// What the program does when the desktop's session ends under it (see
// Backend); the handler must end the process. None: the process just ends.
using SessionEndHandler = void (*)(const SessionEnd& end);
void on_session_end(SessionEndHandler handler);

} // namespace platform
