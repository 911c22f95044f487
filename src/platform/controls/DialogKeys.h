#pragma once

// The keyboard of a dialog-like window: Tab and Shift+Tab move the focus
// among its controls, Enter presses the focused or else the default push
// button, and a button's mnemonic letter (plain or with Alt) presses it.
// Only a window whose message loop calls is_dialog_message gets this.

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

} // namespace platform
