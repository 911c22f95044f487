/*
 * Turns key messages into focus moves and button clicks for a window that holds controls.
 * is_dialog_message aims a key at the window that has the focus, and handle_dialog_key then
 * decides whether Tab, Enter, Escape or a mnemonic applies. Controls are told apart by the dialog
 * code they answer for the key in question, and a button found that way is pressed through
 * click_button. Nothing is remembered between calls: focus, children and captions are looked up
 * afresh.
 */
#include "DialogKeys.h"

#include "Controls.h"

#include "platform/window/ControlAccess.h"
#include "platform/window/WindowApi.h"

#include <cctype>
#include <vector>

namespace platform {


namespace {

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

// The dialog's own child that holds the focus, or holds it in one of its children.
Handle focused_child(Handle dialog)
{
    Handle focus = get_focus();
    for (Handle child : get_children(dialog))
        if (is_descendant(focus, child))
            return child;
    return 0;
}

// Stops follow the order of get_children. Stepping back adds count - 1 rather than subtracting 1,
// which keeps the remainder from going negative: with 4 stops, back from 0 gives (0 + 3) % 4 = 3.
// When no stop holds the focus, Tab starts at the first and Shift+Tab at the last.
void move_focus(Handle dialog, bool backwards)
{
    std::vector<Handle> stops;
    for (Handle child : get_children(dialog))
        if (can_take_keys(child) && (get_window_style(child) & style::TAB_STOP))
            stops.push_back(child);
    if (stops.empty())
        return;
    auto count = static_cast<int>(stops.size());
    int current = -1;
    for (int index = 0; index < count; ++index)
        if (stops[static_cast<size_t>(index)] == focused_child(dialog))
            current = index;
    int next = current < 0 ? (backwards ? count - 1 : 0) : (current + (backwards ? count - 1 : 1)) % count;
    set_focus(stops[static_cast<size_t>(next)]);
}

// The focused push button, else the dialog's default push button.
Handle button_for_enter(Handle dialog)
{
    Handle focused = focused_child(dialog);
    constexpr Param PUSH = dialog_code::PUSH_BUTTON | dialog_code::DEFAULT_PUSH_BUTTON;
    if (focused && can_take_keys(focused) && (dialog_code_of(focused, key::ENTER) & PUSH))
        return focused;
    // Also reached when the focus is in a control that is no push button, such as an edit field,
    // so Enter there presses the default button.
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

// The dialog's own keys: Tab, Enter, Escape and the mnemonics.
bool handle_dialog_key(Handle dialog, const Message& message, bool* escape)
{
    uint16_t code = message.wparam;
    // With Alt the focused control is not asked whether it wants characters, so a mnemonic works
    // even from inside an edit field.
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
    default: {
        if (!is_letter_or_digit(code))
            return false;
        // A plain letter typed into an edit field has to stay text, so it is left to be translated
        // and dispatched.
        Handle focused = focused_child(dialog);
        if (focused && (dialog_code_of(focused, code) & dialog_code::WANTS_CHARACTERS))
            return false;
        return press_if_found(button_for_mnemonic(dialog, code));
    }
    }
}

} // namespace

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

} // namespace platform
