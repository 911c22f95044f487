#include "platform/Api.h"
#include "services/AnswerKeys.h"
#include "services/ControlServices.h"
#include "services/Events.h"
#include "services/Language.h"
#include "services/WindowServices.h"

#include <cstdio>
#include <vector>

using namespace platform;

std::array<int32_t, 21> UI_EVENT {};

namespace {

struct CallbackEntry {
    int filter;
    uint16_t first;
    uint16_t last;
    UI_CALLBACKPROC procedure;
};

constexpr size_t CALLBACK_CAPACITY = 16;
std::vector<CallbackEntry> s_callbacks;

const CallbackEntry* find_callback(Handle window, uint16_t message)
{
    auto search = [message](int filter) -> const CallbackEntry* {
        for (const CallbackEntry& entry : s_callbacks)
            if (entry.filter == filter && message >= entry.first && message <= entry.last)
                return &entry;
        return nullptr;
    };
    for (Handle current = window; current; current = get_parent(current))
        if (const CallbackEntry* entry = search(current))
            return entry;
    return search(UI_ANYWINDOW);
}

void process_paint(Handle window)
{
    Rect painted;
    begin_paint(window, painted);
    UI_EVENT[7] = painted.left;
    UI_EVENT[8] = painted.top;
    UI_EVENT[9] = painted.right;
    UI_EVENT[10] = painted.bottom;
    UI_EVENT[1] = EV_REDRAW;
    int16_t number = UI_WINDOWNUMBER(window);
    UI_EVENT[14] = number;
    UI_SETPAINTPENDING(number, true);
    end_paint(window);
}

void process_command(Handle window, uint16_t id, Param lparam)
{
    UI_EVENT[0] = id;
    UI_EVENT[12] = id;
    UI_EVENT[13] = static_cast<int32_t>(lparam);
    UI_EVENT[15] = window;
    bool from_control = (lparam & 0xFFFF) != 0;
    UI_EVENT[1] = from_control ? EV_CONTROL : EV_MENU;
}

void draw_owner_drawn(const DrawItem& item)
{
    std::string text = get_window_text(item.control);
    if (text.empty() || text[0] != 'S')
        return;
    UI_DRAWSFACE(item.control, item.context, item.rect.width(), item.rect.height(), item.pressed && !item.disabled,
        item.focused);
}

// The repaint guarantee: the first window whose redraw the program has not
// yet been told of is asked to paint again.
void request_pending_redraw()
{
    if (int16_t pending = UI_FIRSTPENDING(); pending >= 0)
        invalidate(UI_SLOTHANDLE(pending), nullptr, true);
}

} // namespace

void UI_CLEARCALLBACKS()
{
    s_callbacks.clear();
}

void UI_SETCALLBACK(int filter, uint16_t first, uint16_t last, UI_CALLBACKPROC procedure)
{
    if (s_callbacks.size() >= CALLBACK_CAPACITY)
        UI_FATALERROR(UI_ERRARGUMENT);
    s_callbacks.push_back({ filter, first, last, procedure });
}

bool UI_RUNCALLBACK(Handle window, uint16_t message, uint16_t wparam, Param lparam, Param& result)
{
    const CallbackEntry* entry = find_callback(window, message);
    if (!entry)
        return false;
    if (message == msg::PAINT)
        UI_SETPAINTPENDING(UI_WINDOWNUMBER(window), false);
    int32_t answer = 0;
    if (!entry->procedure(window, message, wparam, static_cast<int32_t>(lparam), answer))
        return false;
    result = answer;
    return true;
}

Param UI_WINDOWPROC(Handle window, uint16_t message, uint16_t wparam, Param lparam)
{
    if (Param handled = 0; UI_RUNCALLBACK(window, message, wparam, lparam, handled))
        return handled;
    switch (message) {
    case msg::CLOSE:
        UI_EVENT[1] = EV_CLOSE;
        return 0;
    case msg::COMMAND:
        process_command(window, wparam, lparam);
        return 0;
    case msg::PAINT:
        process_paint(window);
        return 0;
    case msg::DRAW_ITEM:
        draw_owner_drawn(*reinterpret_cast<const DrawItem*>(lparam));
        return 1;
    case msg::QUERY_END_SESSION:
        return 1;
    default:
        return default_window_proc(window, message, wparam, lparam);
    }
}

void UI_POLLEVENT()
{
    UI_EVENT.fill(0);
    Message message;
    if (!peek_message(message, 0, true)) {
        // An idle program gets no message that would carry the repaint
        // guarantee, so an empty poll carries it too.
        request_pending_redraw();
        rest();
        return;
    }
    UI_EVENT[11] = message.id;
    UI_EVENT[12] = message.wparam;
    UI_EVENT[13] = static_cast<int32_t>(message.lparam);
    UI_EVENT[15] = message.window;
    UI_EVENT[16] = static_cast<int32_t>(message.time);
    UI_EVENT[2] = message.cursor.x;
    UI_EVENT[3] = message.cursor.y;
    translate_message(message);
    dispatch_message(message);
    UI_KEYBUTTON(message);
    UI_EVENT[4] = mouse_buttons();
    UI_EVENT[14] = UI_WINDOWNUMBER(static_cast<Handle>(UI_EVENT[15]));
    if (UI_EVENT[1] == EV_REDRAW)
        UI_SETPAINTPENDING(static_cast<int16_t>(UI_EVENT[14]), false);
    request_pending_redraw();
}

namespace {

// What the error's number means, in words that a teacher can act on; its
// number stays beside them for whoever looks further.
const char* what_went_wrong(int number)
{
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
    std::snprintf(digits, sizeof digits, "%c%03d", number < 0 ? '-' : ' ', number < 0 ? -number : number);
    std::string text = std::string(UI_TRANSLATE("Numbrio has met an error it cannot recover from.")) + "\n\n"
        + UI_TRANSLATE(what_went_wrong(number)) + "\n" + UI_TRANSLATE("Error") + " " + digits + "\n\n"
        + UI_TRANSLATE("The program ends now.");
    message_box(text, "", MessageBoxIcon::stop);
    UI_CLOSEALLWINDOWS();
    exit_process(number & 0xFF);
}

void UI_QUIT()
{
    UI_CLOSEALLWINDOWS();
    exit_process(0);
}
