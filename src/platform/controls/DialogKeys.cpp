#include "DialogKeys.h"

#include "Controls.h"

#include "platform/window/ControlAccess.h"
#include "platform/window/Platform.h"
#include "platform/window/ReadingOrder.h"
#include "platform/window/WindowApi.h"

#include <algorithm>
#include <map>
#include <vector>

// Sections: the controls a key may reach; Tab and the arrows; Enter and
// the mnemonics; the dialog's own keys; the calls.

namespace platform {

namespace {

struct DialogButtons {
    uint16_t default_id = 0;
    uint16_t cancel_id = 0;
};

struct DialogWindows : Platform::Extension {
    static const char KEY;
    std::map<Handle, DialogButtons> windows;
};
const char DialogWindows::KEY = 0;

DialogButtons buttons_of(Handle dialog)
{
    auto& windows = Platform::current().extension<DialogWindows>().windows;
    auto found = windows.find(dialog);
    return found == windows.end() ? DialogButtons {} : found->second;
}

// ---- The controls a key may reach -------------------------------------------

bool is_letter_or_digit(uint16_t code)
{
    return (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9') || key::is_letter_beyond_ascii(code);
}

bool can_take_keys(Handle handle)
{
    const Window* window = window_of(handle);
    return window && is_window_visible(handle) && window->is_enabled();
}

Param dialog_code_of(Handle control, uint16_t key = 0)
{
    return send_message(control, msg::GET_DIALOG_CODE, key);
}

bool is_radio(Handle control)
{
    return (dialog_code_of(control) & dialog_code::RADIO_BUTTON) != 0;
}

// The dialog's own child that holds the focus, or holds it in one of its children.
Handle focused_child(Handle dialog)
{
    Handle focus = get_focus();
    for (Handle child : get_children(dialog))
        if (is_descendant(focus, child))
            return child;
    return 0;
}

// A group runs from a child marked as its first up to the next such child;
// the very first child starts one whether marked or not.
int group_of(Handle dialog, Handle control)
{
    int group = 0;
    bool first = true;
    for (Handle child : get_children(dialog)) {
        if (!first && (get_window_style(child) & style::GROUP))
            ++group;
        first = false;
        if (child == control)
            return group;
    }
    return -1;
}

std::vector<Handle> in_reading_order(std::vector<Handle> controls)
{
    std::vector<Rect> rects;
    for (Handle control : controls)
        rects.push_back(window_rect(control));
    std::vector<Handle> ordered;
    for (size_t index : reading_order(rects))
        ordered.push_back(controls[index]);
    return ordered;
}

// ---- Tab and the arrows -------------------------------------------------------

// Every tab stop in reading order, but of a group of radio buttons only the
// one that Tab lands on, in the place of the group's first: the focused
// one, else the checked one, else the first.
std::vector<Handle> tab_stops(Handle dialog)
{
    std::vector<Handle> stops;
    for (Handle child : get_children(dialog))
        if (can_take_keys(child) && (get_window_style(child) & style::TAB_STOP))
            stops.push_back(child);
    stops = in_reading_order(std::move(stops));
    auto same_group = [dialog](Handle radio) {
        return [dialog, group = group_of(dialog, radio)](Handle other) {
            return is_radio(other) && group_of(dialog, other) == group;
        };
    };
    std::vector<Handle> kept;
    for (Handle stop : stops) {
        if (!is_radio(stop)) {
            kept.push_back(stop);
            continue;
        }
        if (std::any_of(kept.begin(), kept.end(), same_group(stop)))
            continue;
        Handle lands = stop;
        for (Handle member : stops)
            if (same_group(stop)(member) && get_check(member) && lands == stop)
                lands = member;
        for (Handle member : stops)
            if (same_group(stop)(member) && member == focused_child(dialog))
                lands = member;
        kept.push_back(lands);
    }
    return kept;
}

void move_focus(Handle dialog, bool backwards)
{
    std::vector<Handle> stops = tab_stops(dialog);
    if (stops.empty())
        return;
    auto count = static_cast<int>(stops.size());
    auto found = std::find(stops.begin(), stops.end(), focused_child(dialog));
    int current = found == stops.end() ? -1 : static_cast<int>(found - stops.begin());
    int next = current < 0 ? (backwards ? count - 1 : 0) : (current + (backwards ? count - 1 : 1)) % count;
    set_focus(stops[static_cast<size_t>(next)]);
}

// Up and Left go back, Down and Right on, round the group's buttons of the
// focused one's kind; a radio button reached is clicked.
bool move_in_group(Handle dialog, uint16_t code)
{
    Handle focused = focused_child(dialog);
    if (!focused)
        return false;
    Param kind = dialog_code_of(focused) & (dialog_code::RADIO_BUTTON | dialog_code::PUSH_BUTTON);
    if (!kind)
        return false;
    std::vector<Handle> members;
    for (Handle child : get_children(dialog))
        if (can_take_keys(child) && (dialog_code_of(child) & kind)
            && group_of(dialog, child) == group_of(dialog, focused))
            members.push_back(child);
    members = in_reading_order(std::move(members));
    auto count = static_cast<int>(members.size());
    auto place = static_cast<int>(std::find(members.begin(), members.end(), focused) - members.begin());
    bool back = code == key::UP || code == key::LEFT;
    Handle next = members[static_cast<size_t>((place + (back ? count - 1 : 1)) % count)];
    if (next == focused)
        return true;
    set_focus(next);
    if (kind & dialog_code::RADIO_BUTTON)
        click_button(next);
    return true;
}

// ---- Enter and the mnemonics ----------------------------------------------------

// The focused push button, else the dialog's default button.
Handle button_for_enter(Handle dialog)
{
    Handle focused = focused_child(dialog);
    constexpr Param PUSH = dialog_code::PUSH_BUTTON | dialog_code::DEFAULT_PUSH_BUTTON;
    if (focused && can_take_keys(focused) && (dialog_code_of(focused, key::ENTER) & PUSH))
        return focused;
    if (uint16_t id = buttons_of(dialog).default_id) {
        Handle chosen = get_dialog_item(dialog, id);
        return can_take_keys(chosen) ? chosen : 0;
    }
    for (Handle child : get_children(dialog))
        if (can_take_keys(child) && (dialog_code_of(child, key::ENTER) & dialog_code::DEFAULT_PUSH_BUTTON))
            return child;
    return 0;
}

Handle button_for_mnemonic(Handle dialog, uint16_t code)
{
    char32_t wanted = utf8::fold_case(code);
    for (Handle child : get_children(dialog))
        if (can_take_keys(child) && (dialog_code_of(child, code) & dialog_code::BUTTON)
            && mnemonic_of(get_window_text(child)) == wanted)
            return child;
    return 0;
}

bool press_if_found(Handle button)
{
    if (!button)
        return false;
    click_button(button);
    return true;
}

// ---- The dialog's own keys --------------------------------------------------------

bool handle_dialog_key(Handle dialog, const Message& message, bool* escape)
{
    uint16_t code = message.wparam;
    if (message.id == msg::SYSTEM_KEY_DOWN)
        return (message.lparam & key::WITH_ALT) && is_letter_or_digit(code)
            && press_if_found(button_for_mnemonic(dialog, code));
    if (message.id != msg::KEY_DOWN || (message.lparam & (key::WITH_CONTROL | key::WITH_ALT)))
        return false;
    switch (code) {
    case key::TAB:
        move_focus(dialog, message.lparam & key::WITH_SHIFT);
        return true;
    case key::ENTER:
        return press_if_found(button_for_enter(dialog));
    case key::ESCAPE:
        if (escape)
            *escape = true;
        return escape != nullptr;
    case key::UP:
    case key::DOWN:
    case key::LEFT:
    case key::RIGHT: {
        Handle focused = focused_child(dialog);
        if (focused && (dialog_code_of(focused, code) & dialog_code::WANTS_ARROWS))
            return false;
        return move_in_group(dialog, code);
    }
    default: {
        if (!is_letter_or_digit(code))
            return false;
        Handle focused = focused_child(dialog);
        if (focused && (dialog_code_of(focused, code) & dialog_code::WANTS_CHARACTERS))
            return false;
        return press_if_found(button_for_mnemonic(dialog, code));
    }
    }
}

} // namespace

// ---- The calls ------------------------------------------------------------------

bool is_dialog_message(Handle dialog, const Message& message, bool* escape)
{
    if (!window_of(dialog) || !is_descendant(message.window, dialog))
        return false;
    // Keys are routed to the focus as they arrive, so a Space typed right
    // after a Tab is addressed to the control the Tab moved away from. A key
    // belongs to whoever has the focus when it is taken.
    Message aimed = message;
    Handle focus = get_focus();
    if (is_key_message(message.id) && focus && focus != message.window && is_descendant(focus, dialog))
        aimed.window = focus;
    if (handle_dialog_key(dialog, aimed, escape))
        return true;
    // A key that kept its target goes back to the caller's loop. A re-aimed one must be delivered
    // here, because the caller's message still names the old window.
    if (aimed.window == message.window)
        return false;
    translate_message(aimed);
    dispatch_message(aimed);
    return true;
}

void set_dialog_keys(Handle window, uint16_t default_id, uint16_t cancel_id)
{
    if (window_of(window))
        Platform::current().extension<DialogWindows>().windows[window] = { default_id, cancel_id };
}

bool handle_dialog_keys(const Message& message)
{
    if (!window_of(message.window))
        return false;
    Handle dialog = top_level_of(message.window);
    auto& windows = Platform::current().extension<DialogWindows>().windows;
    auto found = windows.find(dialog);
    if (found == windows.end())
        return false;
    if (!window_of(dialog)) {
        windows.erase(found);
        return false;
    }
    uint16_t cancel = found->second.cancel_id;
    bool escape = false;
    if (!is_dialog_message(dialog, message, cancel ? &escape : nullptr))
        return false;
    if (escape)
        press_if_found(can_take_keys(get_dialog_item(dialog, cancel)) ? get_dialog_item(dialog, cancel) : 0);
    return true;
}

} // namespace platform
