#include "platform/Api.h"
#include "services/AnswerKeys.h"
#include "services/WindowServices.h"

using namespace platform;

namespace {

struct KeyButtons {
    int16_t window = 0;
    uint16_t first_id = 0;
    int16_t count = 0;
};
KeyButtons s_keys;

// The key that holds a button down, and that button.
struct HeldKey {
    uint16_t key = 0;
    Handle button = 0;
};
HeldKey s_held;

Handle button_of_key(uint16_t key, Handle window)
{
    if (key < '1' || key >= '1' + s_keys.count)
        return 0;
    Handle button = get_dialog_item(window, static_cast<uint16_t>(s_keys.first_id + (key - '1')));
    if (!button || !is_window_visible(button) || (get_window_style(button) & style::DISABLED))
        return 0;
    return button;
}

// The press follows the button's own: whatever takes the button's pushed
// face away (the focus leaving it, a click of the mouse on it) ends the
// key's press too, so a stale press never blocks the next one.
bool a_key_holds_a_button()
{
    return s_held.key && is_window(s_held.button) && is_pushed(s_held.button);
}

//   message        while                     then
//   key down       no key holds a button     the button takes the focus; pushed
//   key down       a key holds a button      nothing (the auto-repeat of a held key, or a second key)
//   key up         this key holds it         normal; a click, as the mouse gives one
//   key up         otherwise                 nothing
void key_down(uint16_t key, Handle target)
{
    if (a_key_holds_a_button())
        return;
    s_held = {};
    Handle window = UI_SLOTHANDLE(s_keys.window);
    if (!window || !is_descendant(target, window))
        return;
    Handle button = button_of_key(key, window);
    if (!button)
        return;
    SetFocus(button);
    set_pushed(button, true);
    s_held = { key, button };
}

void key_up(uint16_t key)
{
    if (key != s_held.key)
        return;
    bool pressed = a_key_holds_a_button();
    Handle button = s_held.button;
    s_held = {};
    if (!pressed)
        return;
    set_pushed(button, false);
    // Last, because the click runs the whole answer, alert included.
    click_button(button);
}

} // namespace

void UI_SETKEYBUTTONS(int16_t n, uint16_t first_id, int16_t count)
{
    s_keys = { n, first_id, count };
    s_held = {};
}

void UI_KEYBUTTON(const Message& message)
{
    if (s_keys.count <= 0)
        return;
    if (message.id == msg::KEY_DOWN && !(message.lparam & key::WITH_CONTROL))
        key_down(message.wparam, message.window);
    else if (message.id == msg::KEY_UP)
        key_up(message.wparam);
}

char UI_BUTTONKEY(Handle window, uint16_t id)
{
    if (s_keys.count <= 0 || window != UI_SLOTHANDLE(s_keys.window) || id < s_keys.first_id
        || id >= s_keys.first_id + s_keys.count)
        return 0;
    return static_cast<char>('1' + (id - s_keys.first_id));
}
