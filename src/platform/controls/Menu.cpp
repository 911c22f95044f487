#include "Menu.h"

#include "Controls.h"
#include "MenuBar.h"
#include "MessageBox.h"
#include "SystemMenu.h"

#include "platform/window/WindowApi.h"
#include "platform/window/WindowInternals.h"

#include <cctype>

namespace platform {

using namespace internal;

void Menu::append(uint16_t id, std::string_view text)
{
    m_items.push_back({ id, std::string(text), mnemonic_of(text) });
}

int Menu::find_mnemonic(uint16_t character) const
{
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
    return Platform::exists() ? state().handles().find<Menu>(menu, ObjectKind::menu) : nullptr;
}

// A menu bar lies in the frame, so a change to it shows once the frame is drawn again.
static void redraw_bars_showing(Handle menu)
{
    for (Handle top : state().z_order())
        if (find_window(top)->menu == menu)
            state().mark_frame_dirty(top);
}

Handle CreateMenu()
{
    return state().handles().add(std::make_unique<Menu>());
}

bool AppendMenu(Handle menu, uint16_t id, std::string_view text)
{
    Menu* target = find_menu(menu);
    if (!target)
        return false;
    target->append(id, text);
    redraw_bars_showing(menu);
    return true;
}

bool SetMenu(Handle handle, Handle menu)
{
    Window* window = find_window(handle);
    if (!window || window->parent || (menu && !find_menu(menu)))
        return false;
    if (window->menu == menu)
        return true;
    window->menu = menu;
    state().mark_frame_dirty(handle);
    // The inner area moved, so everything in it must be drawn at its new place.
    invalidate(handle, nullptr, true);
    return true;
}

Handle GetMenu(Handle handle)
{
    Window* window = find_window(handle);
    return window ? window->menu : 0;
}

bool DestroyMenu(Handle menu)
{
    if (!find_menu(menu))
        return false;
    for (Handle top : std::vector<Handle>(state().z_order()))
        if (find_window(top)->menu == menu)
            SetMenu(top, 0);
    state().handles().remove(menu);
    return true;
}

void register_menu_classes()
{
    MenuBar::install();
    SystemMenu::install();
    MessageBox::install();
}

} // namespace platform
