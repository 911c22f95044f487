#pragma once

// The keyboard of a dialog-like window: Tab and Shift+Tab move the focus
// among its controls in reading order (a group of radio buttons is one stop,
// its checked button), the arrows move within a group of radio buttons
// (checking the one they reach, as a click does) or of push buttons, Enter
// presses the focused or else the default push button, and a button's
// mnemonic letter (plain or with Alt) presses it. A modal loop that calls
// is_dialog_message gets this, and so does a window given dialog keys,
// whose own message loop calls handle_dialog_keys.

#include "platform/window/Message.h"

namespace platform {

// Does the dialog's keyboard work for a message to the dialog or one of its
// descendants, and returns true when it did; the caller then neither
// translates nor dispatches the message. Escape is left to the caller: with
// escape given it is taken (true) and *escape is set; without, Escape goes
// on to the focused window like any other key. A press sends the button's
// parent msg::COMMAND with the button's id and notify::CLICKED, just as a
// click does (a check box or radio button also changes as by a click).
// Controls are told apart by their answers to msg::GET_DIALOG_CODE, and one
// that wants characters (an edit field) keeps the plain letters. A key that
// was addressed to a control before the focus moved on (typed right after a
// Tab) is delivered here to the control that has the focus now.
//
// A typical modal loop:
//     get_message(message, dialog);
//     bool escape = false;
//     if (is_dialog_message(dialog, message, &escape)) { if (escape) ...; continue; }
//     translate_message(message);
//     dispatch_message(message);
bool is_dialog_message(Handle dialog, const Message& message, bool* escape = nullptr);

// Gives a top-level window that is no modal box the dialog keyboard: Enter
// presses default_id when the focus is on no push button, Escape presses
// cancel_id (0: none, and Escape goes on as any key).
void set_dialog_keys(Handle window, uint16_t default_id, uint16_t cancel_id);
// For a message to a window given dialog keys, or to one of its controls:
// is_dialog_message with that window's buttons. False for any other.
bool handle_dialog_keys(const Message& message);

} // namespace platform
