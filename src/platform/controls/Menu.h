#pragma once

// The menu object behind a menu handle, and the calls that make, fill,
// attach and free a menu bar. A menu here is one row of command items: the
// program's menu bar has no drop-down menus.

#include "platform/window/HandleTable.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct MenuItem {
    uint16_t id = 0;
    std::string text; // "&" marks the mnemonic, "&&" is "&" itself
    char32_t mnemonic = 0; // lower case; 0 when the text marks none
};

class Menu : public Object {
public:
    Menu()
        : Object(ObjectKind::menu)
    {
    }

    void append(uint16_t id, std::string_view text);
    const std::vector<MenuItem>& items() const { return m_items; }
    // The first item whose mnemonic is the character (either case); -1 when none.
    int find_mnemonic(uint16_t character) const;

private:
    std::vector<MenuItem> m_items;
};

// The menu behind a handle, or nullptr when the handle names no live menu.
Menu* find_menu(Handle menu);

Handle create_menu();
// A plain enabled text item at the end of the row.
bool append_menu(Handle menu, uint16_t id, std::string_view text);
// Attaches the menu as the window's menu bar (0 takes the bar away); the
// inner area gives up or takes back the bar's height.
bool set_menu(Handle window, Handle menu);
Handle get_menu(Handle window);
// Takes the menu off every window that shows it, then frees it.
bool destroy_menu(Handle menu);
// The program's part of a top-level window's system menu: the items
// appended to it (append_menu, ids from system_command::FIRST_APPENDED on)
// stand below the menu's own, and choosing one sends the window msg::COMMAND
// with the item's id, as an item of a menu bar does. It lives as long as the
// platform; 0 when the handle is no top-level window.
Handle get_system_menu(Handle window);

// The menu bar, the system menu and the message box join a new platform here.
void register_menu_classes();

} // namespace platform
