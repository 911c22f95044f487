/*
 * Keeps a fixed table of 32 numbered windows, each slot holding a platform window, its drawing
 * context, its title and a redraw flag, with one number current. Callers pass numbers, and two
 * helpers turn them into slots, ending the program on a number out of range or, where an open
 * window is needed, on a free slot. UI_STARTWINDOWS must run before the first window is opened,
 * because it registers their class. The fatal error report and the normal end both close the
 * windows through this table before the process exits.
 */
#include "platform/Api.h"
#include "services/Language.h"
#include "services/WindowServices.h"

#include <array>
#include <cstdio>

using namespace platform;

namespace {

// A slot is open exactly while handle is nonzero; context is set and cleared with it. The title
// survives closing, so a number opened again shows it again.
struct WindowSlot {
    Handle handle = 0;
    Handle context = 0;
    std::string title;
    bool paint_pending = false;
};

constexpr int16_t WINDOW_SLOTS = 32;
constexpr size_t TITLE_LENGTH = 127;
constexpr const char* WINDOW_CLASS = "numbrio window";

std::array<WindowSlot, WINDOW_SLOTS> s_windows;
int16_t s_current = 0;
int16_t s_screen_width = 0;
int16_t s_screen_height = 0;

bool is_slot_number(int16_t n)
{
    return n >= 0 && n < WINDOW_SLOTS;
}

// The slot of a window number, open or free; a number outside the slots
// ends the program.
WindowSlot& numbered_slot(int16_t n)
{
    if (!is_slot_number(n))
        UI_FATALERROR(UI_ERRWINDOWNUMBER);
    return s_windows[n];
}

// A number of a window that must be open; anything else ends the program.
WindowSlot& open_slot(int16_t n)
{
    WindowSlot& slot = numbered_slot(n);
    if (!slot.handle)
        UI_FATALERROR(UI_ERRFREESLOT);
    return slot;
}

} // namespace

void UI_STARTWINDOWS(WindowProc procedure)
{
    WindowClass shared;
    shared.name = WINDOW_CLASS;
    shared.procedure = procedure;
    shared.background = GetStockObject(stock::WHITE_BRUSH);
    shared.icon = LoadIcon(icon_id::APPLICATION);
    register_class(shared);
    // Slots are overwritten, not closed, so no numbered window may be open at this point.
    for (int16_t n = 0; n < WINDOW_SLOTS; ++n)
        s_windows[n] = WindowSlot { 0, 0, "Window " + std::to_string(n), false };
    s_current = 0;
    s_screen_width = static_cast<int16_t>(system_metric(metric::SCREEN_WIDTH));
    s_screen_height = static_cast<int16_t>(system_metric(metric::SCREEN_HEIGHT));
}

void UI_OPENWINDOW(int16_t n, int x, int y, int w, int h)
{
    WindowSlot& slot = numbered_slot(n);
    // Opening an open number only raises its window: the place and size given are ignored, and the
    // current window stays as it was.
    if (slot.handle) {
        bring_to_top(slot.handle);
        return;
    }
    Handle handle = create_window(WINDOW_CLASS, slot.title, style::BORDER | style::VISIBLE, Rect::from_size(x, y, w, h));
    if (!handle)
        UI_FATALERROR(UI_ERRNOWINDOW);
    Handle context = get_dc(handle);
    if (!context)
        UI_FATALERROR(UI_ERRNOWINDOW);
    // The slot is filled only once both handles exist, so a half-made window never counts as open.
    slot.handle = handle;
    slot.context = context;
    s_current = n;
    SetTextColor(context, rgb(0, 0, 0));
    SetBkColor(context, rgb(255, 255, 255));
    set_background_opaque(context, true);
    // No variable keeps this pen; it stays selected in the context, where UI_CLOSEWINDOW finds and
    // deletes it.
    SelectObject(context, CreatePen(pen_style::SOLID, 1, rgb(0, 0, 0)));
    fill_rect(context, client_rect(handle), GetStockObject(stock::WHITE_BRUSH));
}

void UI_SETWINDOWSTYLE(int16_t n, bool caption, bool system_menu, bool minimize_box)
{
    WindowSlot& slot = open_slot(n);
    uint32_t frame = style::BORDER | (caption ? style::CAPTION : 0u) | (system_menu ? style::SYSTEM_MENU : 0u)
        | (minimize_box ? style::MINIMIZE_BOX : 0u);
    // The frame value carries no VISIBLE bit, so the window is shown explicitly afterwards, even
    // if it was hidden before.
    set_window_style(slot.handle, frame);
    show_window(slot.handle, true);
}

void UI_SETTITLE(int16_t n, std::string_view text)
{
    // A free slot is accepted too: the text, cut to 127 bytes, waits there until UI_OPENWINDOW
    // uses it.
    WindowSlot& slot = numbered_slot(n);
    slot.title = std::string(text.substr(0, TITLE_LENGTH));
    if (slot.handle)
        set_window_text(slot.handle, slot.title);
}

void UI_SHOWWINDOW(int16_t n, int16_t show)
{
    show_window(open_slot(n).handle, show != 0);
}

void UI_MOVEWINDOW(int16_t n, int x, int y)
{
    Handle handle = open_slot(n).handle;
    Rect outer = window_rect(handle);
    move_window(handle, Rect::from_size(x, y, outer.width(), outer.height()));
}

void UI_SELECTWINDOW(int16_t n)
{
    // Called for its check alone, so that a free slot can never be selected.
    open_slot(n);
    s_current = n;
}

int16_t UI_CURRENTWINDOW()
{
    return s_current;
}

int16_t UI_INNERWIDTH()
{
    // The current number can name a free slot, before the first opening or after the last closing;
    // the size is then 0.
    Handle handle = s_windows[s_current].handle;
    return handle ? static_cast<int16_t>(client_rect(handle).width()) : 0;
}

int16_t UI_INNERHEIGHT()
{
    Handle handle = s_windows[s_current].handle;
    return handle ? static_cast<int16_t>(client_rect(handle).height()) : 0;
}

int16_t UI_SCREENWIDTH()
{
    return s_screen_width;
}

int16_t UI_SCREENHEIGHT()
{
    return s_screen_height;
}

Handle UI_WINDOWHANDLE(int16_t n)
{
    return open_slot(n).handle;
}

Handle UI_WINDOWDC(int16_t n)
{
    return open_slot(n).context;
}

void UI_PAINTNOW(int16_t n)
{
    send_message(open_slot(n).handle, msg::PAINT, 0, 0);
}

void UI_CLOSEWINDOW(int16_t n)
{
    WindowSlot& slot = numbered_slot(n);
    // Closing a free slot does nothing, which lets UI_CLOSEALLWINDOWS run over the whole table.
    if (!slot.handle)
        return;
    // The pen and brush selected last are deleted with the window, which
    // frees a pen a drawing left behind; stock ones survive the attempt.
    DeleteObject(SelectObject(slot.context, GetStockObject(stock::WHITE_PEN)));
    DeleteObject(SelectObject(slot.context, GetStockObject(stock::WHITE_BRUSH)));
    // The selections above need a live context, so the window is destroyed only after them.
    destroy_window(slot.handle);
    slot.handle = 0;
    slot.context = 0;
    slot.paint_pending = false;
    // The highest open number becomes current, even if the closed window was not the current one:
    // closing 2 while 1 and 3 are open selects 3. With none left it is 0.
    s_current = 0;
    for (int16_t other = WINDOW_SLOTS - 1; other >= 0; --other)
        if (s_windows[other].handle) {
            s_current = other;
            break;
        }
}

int16_t UI_WINDOWNUMBER(Handle handle)
{
    // Free slots hold handle 0, so without this test a 0 would match the first of them.
    if (!handle)
        return 0;
    for (int16_t n = 1; n < WINDOW_SLOTS; ++n)
        if (s_windows[n].handle == handle)
            return n;
    return 0;
}

Handle UI_SLOTHANDLE(int16_t n)
{
    return is_slot_number(n) ? s_windows[n].handle : 0;
}

bool UI_PAINTPENDING(int16_t n)
{
    return is_slot_number(n) && s_windows[n].paint_pending;
}

// The event processing keeps the paint-pending flags; these are its hands on them.
void UI_SETPAINTPENDING(int16_t n, bool pending)
{
    // A flag for a window already closed is dropped; otherwise the slot's next window would
    // inherit it.
    if (is_slot_number(n) && s_windows[n].handle)
        s_windows[n].paint_pending = pending;
}

// The first open window whose redraw the program has not yet been told of.
int16_t UI_FIRSTPENDING()
{
    for (int16_t n = 0; n < WINDOW_SLOTS; ++n)
        if (s_windows[n].handle && s_windows[n].paint_pending)
            return n;
    // Not 0, because 0 is a valid slot number.
    return -1;
}

void UI_CLOSEALLWINDOWS()
{
    // These numbers are all in range, so numbered_slot cannot call UI_FATALERROR again while a
    // fatal error is closing the windows.
    for (int16_t n = 0; n < WINDOW_SLOTS; ++n)
        UI_CLOSEWINDOW(n);
}

namespace {

// What the error's number means, in words that a teacher can act on; its
// number stays beside them for whoever looks further.
const char* what_went_wrong(int number)
{
    // The texts are returned in English; UI_FATALERROR translates them.
    switch (number) {
    case -24:
        return UI_N("The report file cannot be opened or made.");
    case -13:
        return UI_N("The report file could not be written.");
    case -28:
        return UI_N("The report file could not be written whole: the disk may be full.");
    case UI_ERRNOWINDOW:
        return UI_N("A window could not be made.");
    case 59:
        return UI_N("The current folder cannot be read.");
    default:
        return UI_N("Something went wrong inside the program.");
    }
}

} // namespace

void UI_FATALERROR(int number)
{
    char digits[16];
    // A sign or blank, then at least three digits: -12 becomes "-012" and 48 becomes " 048".
    std::snprintf(digits, sizeof digits, "%c%03d", number < 0 ? '-' : ' ', number < 0 ? -number : number);
    std::string text = std::string(UI_TRANSLATE("Numbrio has met an error it cannot recover from.")) + "\n\n"
        + UI_TRANSLATE(what_went_wrong(number)) + "\n" + UI_TRANSLATE("Error") + " " + digits + "\n\n"
        + UI_TRANSLATE("The program ends now.");
    message_box(text, "", MessageBoxIcon::stop);
    UI_CLOSEALLWINDOWS();
    // Error -12 leaves exit code 244, as its low byte is 0xF4.
    exit_process(number & 0xFF);
}

void UI_QUIT()
{
    UI_CLOSEALLWINDOWS();
    exit_process(0);
}
