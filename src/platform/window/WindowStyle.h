#pragma once

#include <cstdint>

namespace platform::style {

// The upper half describes the window; the lower half belongs to the class.
constexpr uint32_t BORDER = 1u << 16;
constexpr uint32_t CAPTION = 1u << 17;      // title bar; implies a border
constexpr uint32_t SYSTEM_MENU = 1u << 18;
constexpr uint32_t MINIMIZE_BOX = 1u << 19;
constexpr uint32_t DIALOG_FRAME = 1u << 20;
constexpr uint32_t VISIBLE = 1u << 21;
constexpr uint32_t CHILD = 1u << 22;
constexpr uint32_t TAB_STOP = 1u << 23;
constexpr uint32_t GROUP = 1u << 24;
constexpr uint32_t DISABLED = 1u << 25;
constexpr uint32_t TOPMOST = 1u << 26;      // kept above the other windows, off the task bar
constexpr uint32_t DIALOG_KEYS = 1u << 27;  // Tab, Enter and mnemonics move among its controls

// Button class.
constexpr uint32_t PUSH_BUTTON = 0;
constexpr uint32_t DEFAULT_PUSH_BUTTON = 1;
constexpr uint32_t CHECK_BOX = 2;           // toggles itself when clicked
constexpr uint32_t RADIO_BUTTON = 3;        // checks itself, unchecks the rest of its group
constexpr uint32_t OWNER_DRAWN = 4;         // the parent draws the face
constexpr uint32_t BUTTON_KIND_MASK = 0xF;

// Static class.
constexpr uint32_t TEXT_LEFT = 0;
constexpr uint32_t TEXT_CENTER = 1;
constexpr uint32_t TEXT_RIGHT = 2;
constexpr uint32_t TEXT_ALIGN_MASK = 0x3;

// Edit class.
constexpr uint32_t EDIT_BORDER = 1u << 4;

} // namespace platform::style
