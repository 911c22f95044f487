/*
 * Turns window messages into the single record UI_EVENT, which the program reads after each poll.
 * UI_POLLEVENT stores the raw message and dispatches it; UI_WINDOWPROC then offers it to the
 * callbacks and, if none handles it, may overwrite parts of the record with a close, command or
 * redraw event. The record holds one event, so a redraw can be overwritten before the program sees
 * it. A pending mark per window covers this: it stays set until the redraw is reported or goes to
 * a callback, and each poll asks one marked window to paint again.
 */
#include "platform/Api.h"
#include "services/AnswerKeys.h"
#include "services/ControlServices.h"
#include "services/Events.h"
#include "services/WindowServices.h"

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

// Among entries with the same filter, the one registered first wins, and both ends of its message
// range count. The pointer leads into s_callbacks, so it holds only until that table changes.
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
    UI_EVENT[UI_EVLEFT] = painted.left;
    UI_EVENT[UI_EVTOP] = painted.top;
    UI_EVENT[UI_EVRIGHT] = painted.right;
    UI_EVENT[UI_EVBOTTOM] = painted.bottom;
    UI_EVENT[UI_EVKIND] = EV_REDRAW;
    int16_t number = UI_WINDOWNUMBER(window);
    UI_EVENT[UI_EVWINDOW] = number;
    // Nothing is drawn here; the program draws once the poll has returned. The mark is set now
    // because a later message in the same dispatch may replace this event, and UI_POLLEVENT clears
    // it only for the redraw it really reports.
    UI_SETPAINTPENDING(number, true);
    end_paint(window);
}

void process_command(Handle window, uint16_t id, Param lparam)
{
    UI_EVENT[UI_EVID] = id;
    UI_EVENT[UI_EVWPARAM] = id;
    UI_EVENT[UI_EVLPARAM] = static_cast<int32_t>(lparam);
    UI_EVENT[UI_EVHANDLE] = window;
    // The low 16 bits carry the control's handle and are 0 for a menu: 0x00010123 comes from
    // control 0x0123 with notification 1, while 0x00010000 counts as a menu command.
    bool from_control = (lparam & 0xFFFF) != 0;
    UI_EVENT[UI_EVKIND] = from_control ? EV_CONTROL : EV_MENU;
}

void draw_owner_drawn(const DrawItem& item)
{
    std::string text = get_window_text(item.control);
    if (text.empty() || text[0] != 'S')
        return;
    UI_DRAWSFACE(item.control, item.context, item.rect.width(), item.rect.height(), item.pressed && !item.disabled,
        item.focused);
}

// An "S" face shows its text without the "S", and so it reads; an answer
// that a key presses has that key as its shortcut.
void describe_control(Handle window, Handle control, AccessibleNode& node)
{
    // The button kind is a value within the masked bits, so it is compared whole and not tested as
    // a flag.
    bool owner_drawn = (get_window_style(control) & style::BUTTON_KIND_MASK) == style::OWNER_DRAWN;
    if (owner_drawn && !node.name.empty() && node.name[0] == 'S')
        node.name = plain_accessible_text(std::string_view(node.name).substr(1));
    if (char key = UI_BUTTONKEY(window, get_window_id(control)))
        node.shortcut = std::string(1, key);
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
    // Cleared before the call, since the callback now learns of the redraw. If it declines,
    // UI_WINDOWPROC goes on to process_paint, which sets the mark again.
    if (message == msg::PAINT)
        UI_SETPAINTPENDING(UI_WINDOWNUMBER(window), false);
    int32_t answer = 0;
    // The entry is not read again after this call, so a callback may itself change the table. When
    // it declines, result keeps the caller's value.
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
        UI_EVENT[UI_EVKIND] = EV_CLOSE;
        // The default procedure is not called, so closing the window is left to the program.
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
    case msg::DESCRIBE_ITEM:
        describe_control(window, get_dialog_item(window, wparam), *reinterpret_cast<AccessibleNode*>(lparam));
        return 0;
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
    // These go in before the dispatch, so that a handler can replace them: process_command puts
    // its own id, parameter and window over the raw ones.
    UI_EVENT[UI_EVMESSAGE] = message.id;
    UI_EVENT[UI_EVWPARAM] = message.wparam;
    UI_EVENT[UI_EVLPARAM] = static_cast<int32_t>(message.lparam);
    UI_EVENT[UI_EVHANDLE] = message.window;
    UI_EVENT[UI_EVTIME] = static_cast<int32_t>(message.time);
    UI_EVENT[UI_EVX] = message.cursor.x;
    UI_EVENT[UI_EVY] = message.cursor.y;
    if (!handle_dialog_keys(message)) {
        translate_message(message);
        dispatch_message(message);
    }
    UI_KEYBUTTON(message);
    UI_EVENT[UI_EVBUTTONS] = mouse_buttons();
    // Read from the record and not from the message, because a command may have put another
    // window's handle there.
    UI_EVENT[UI_EVWINDOW] = UI_WINDOWNUMBER(static_cast<Handle>(UI_EVENT[UI_EVHANDLE]));
    if (UI_EVENT[UI_EVKIND] == EV_REDRAW)
        UI_SETPAINTPENDING(static_cast<int16_t>(UI_EVENT[UI_EVWINDOW]), false);
    request_pending_redraw();
}
