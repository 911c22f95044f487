/*
 * Keeps menus as objects in the platform's handle table and ties them to top-level windows by
 * handle. A window stores only the menu's handle, so changing or destroying a menu means searching
 * the top-level windows for those that show it. The accessibility hooks set at registration pass
 * requests on to the window menu or the menu bar.
 */
#include "Menu.h"

#include "Controls.h"
#include "MenuBar.h"
#include "MessageBox.h"
#include "SystemMenu.h"

#include "platform/window/ControlAccess.h"
#include "platform/window/FrameHooks.h"
#include "platform/window/Platform.h"
#include "platform/window/WindowApi.h"

#include <cctype>

namespace platform {


void Menu::append(uint16_t id, std::string_view text)
{
    m_items.push_back({ id, std::string(text), mnemonic_of(text) });
}

int Menu::find_mnemonic(uint16_t character) const
{
    // Zero is turned away first, so it cannot match an item whose mnemonic is 0. Folding makes 'F'
    // and 'f' find the same item; of several with one mnemonic, the first wins.
    if (character == 0)
        return -1;
    char32_t wanted = utf8::fold_case(character);
    for (size_t index = 0; index < m_items.size(); ++index)
        if (m_items[index].mnemonic == wanted)
            return static_cast<int>(index);
    return -1;
}

Menu* find_menu(Handle menu)
{
    return Platform::exists() ? Platform::current().handles().find<Menu>(menu, ObjectKind::menu) : nullptr;
}

// A menu bar lies in the frame, so a change to it shows once the frame is drawn again.
static void redraw_bars_showing(Handle menu)
{
    for (Handle top : Platform::current().z_order())
        if (window_of(top)->menu == menu)
            Platform::current().mark_frame_dirty(top);
}

Handle create_menu()
{
    return Platform::current().handles().add(std::make_unique<Menu>());
}

bool append_menu(Handle menu, uint16_t id, std::string_view text)
{
    Menu* target = find_menu(menu);
    if (!target)
        return false;
    target->append(id, text);
    redraw_bars_showing(menu);
    return true;
}

bool set_menu(Handle handle, Handle menu)
{
    const Window* window = window_of(handle);
    // Only top-level windows take a menu bar. A menu of 0 is allowed and removes the present one.
    if (!window || window->parent || (menu && !find_menu(menu)))
        return false;
    if (window->menu == menu)
        return true;
    set_window_menu(handle, menu);
    // The inner area moved, so everything in it must be drawn at its new place.
    invalidate(handle, nullptr, true);
    return true;
}

Handle get_menu(Handle handle)
{
    const Window* window = window_of(handle);
    return window ? window->menu : 0;
}

bool destroy_menu(Handle menu)
{
    if (!find_menu(menu))
        return false;
    // Windows let go of the menu before its handle is removed, so none keeps a dead handle. The
    // loop runs over a copy, so a change to the z-order during set_menu cannot disturb it.
    for (Handle top : std::vector<Handle>(Platform::current().z_order()))
        if (window_of(top)->menu == menu)
            set_menu(top, 0);
    Platform::current().handles().remove(menu);
    return true;
}

// The window menu stands at the left end of the caption, the menu bar under it.
static void describe_menus(const Window& window, std::vector<AccessibleNode>& nodes)
{
    SystemMenu::describe(window, nodes);
    MenuBar::describe(window, nodes);
}

static void act_on_menu(const Window& window, uint32_t node, AccessibleAction action)
{
    // The ranges rely on MENU_BAR, WINDOW_MENU and DRAWN_TEXT ascending in that order; a node
    // outside both is ignored.
    if (node >= accessible_id::WINDOW_MENU && node < accessible_id::DRAWN_TEXT)
        SystemMenu::act(window, node, action);
    else if (node >= accessible_id::MENU_BAR && node < accessible_id::WINDOW_MENU)
        MenuBar::act(window, node, action);
}

void register_menu_classes()
{
    MenuBar::install();
    SystemMenu::install();
    MessageBox::install();
    // Needs a current Platform, since the hooks are stored in it.
    Platform::current().frame_hooks().describe_menus = &describe_menus;
    Platform::current().frame_hooks().act_on_menu = &act_on_menu;
}

} // namespace platform
