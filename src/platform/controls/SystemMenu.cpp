/*
 * Shows a window's system menu and runs it in a message loop of its own until an item is chosen or
 * the menu is put away. open is hooked into the window frame; it creates the menu window, lets
 * track handle the input, destroys the menu, and only then posts the chosen command to the owner.
 * rows_for builds the rows anew for each use, so painting, hit testing, key handling and the
 * accessible tree share one layout. The open menu is described by a single SystemMenuState, which
 * show_menu fills before the first painting and open clears at the end.
 */
#include "SystemMenu.h"

#include "Controls.h"
#include "StylePainter.h"

#include "platform/system/Catalogue.h"
#include "platform/window/ControlAccess.h"
#include "platform/window/FrameHooks.h"
#include "platform/window/FrameLayout.h"
#include "platform/window/Platform.h"
#include "platform/window/WindowApi.h"

#include "Menu.h"

#include <cctype>
#include <map>

namespace platform {


namespace {
constexpr const char* CLASS_NAME = "system menu";

// Sizes inside the menu's one-pixel border.
constexpr int EDGE = 2;             // the raised edge and a pixel of air
// The two row heights are also what tells item and line apart in the layout: rows_for picks
// between them by whether the command is 0.
constexpr int ROW_HEIGHT = 20;
constexpr int SEPARATOR_HEIGHT = 8;
constexpr int TEXT_LEFT = 20;       // where the item texts start
constexpr int SHORTCUT_GAP = 24;    // least room between an item's text and its shortcut
constexpr int TEXT_RIGHT = 16;      // room after the shortcuts
constexpr int LEAST_WIDTH = 100;

struct SystemMenuState : Platform::Extension {
    static const char KEY;
    Handle window = 0;
    Handle menu = 0;
    // An index into the list of rows_for, counting the lines between groups; -1 when nothing is
    // selected.
    int selected = -1;
};
const char SystemMenuState::KEY = 0;
SystemMenuState& menu_state() { return Platform::current().extension<SystemMenuState>(); }

// The menus of the items the program appended, by their top-level window.
struct AppendedItems : Platform::Extension {
    static const char KEY;
    // items_of adds the entries; rows_for only looks them up, so showing or describing a menu
    // creates none.
    std::map<Handle, Handle> menus;
};
const char AppendedItems::KEY = 0;
AppendedItems& appended_items() { return Platform::current().extension<AppendedItems>(); }
}

Handle get_system_menu(Handle window)
{
    return SystemMenu::items_of(window);
}

void SystemMenu::install()
{
    Platform::current().frame_hooks().open_system_menu = &SystemMenu::open;
    WindowClass menu_class;
    menu_class.name = CLASS_NAME;
    menu_class.procedure = &SystemMenu::procedure;
    register_class(std::move(menu_class));
}

// The result is never empty, as Close is always in it; menu_rect and move_selection depend on
// that. The rows hold pointers to the texts of the appended items, so they should be used at once
// and not kept while that menu may change.
std::vector<SystemMenu::Row> SystemMenu::rows_for(const Window& window)
{
    std::vector<Row> rows;
    if (window.style & style::MINIMIZE_BOX) {
        rows.push_back({ system_command::MINIMIZE, translate("Mi&nimize"), "", {} });
        rows.push_back({ 0, "", "", {} });
    }
    // TRANSLATORS: the window's own menu; "&" marks the letter that chooses
    // an item, one letter for each.
    rows.push_back({ system_command::CLOSE, translate("&Close"), translate("Alt+F4"), {} });
    auto appended = appended_items().menus.find(window.handle());
    // The stored handle may belong to a menu that is gone; find_menu then gives null and the
    // window shows its own items alone.
    if (const Menu* items = appended != appended_items().menus.end() ? find_menu(appended->second) : nullptr) {
        if (!items->items().empty())
            rows.push_back({ 0, "", "", {} });
        // An item with id 0 is treated as a line between groups from here on: it gets the lower
        // height, shows no text and cannot be chosen.
        for (const MenuItem& item : items->items())
            rows.push_back({ item.id, item.text.c_str(), "", {} });
    }

    const Font& font = *Platform::current().system_font();
    int text_width = 0;
    int shortcut_width = 0;
    for (const Row& row : rows) {
        text_width = std::max(text_width, StylePainter::mnemonic_text_width(font, row.text));
        shortcut_width = std::max(shortcut_width, font.text_width(row.shortcut));
    }
    // With a widest text of 60 pixels and a widest shortcut of 40, this is 20 + 60 + 24 + 40 + 16
    // = 160. When the two together take less than 40 pixels, the least width of 100 applies.
    int width = std::max(TEXT_LEFT + text_width + SHORTCUT_GAP + shortcut_width + TEXT_RIGHT, LEAST_WIDTH);
    int top = EDGE;
    // Stacks the rows without gaps. Minimize, line and Close span 2 to 22, 22 to 30 and 30 to 50.
    for (Row& row : rows) {
        int height = row.command ? ROW_HEIGHT : SEPARATOR_HEIGHT;
        row.rect = { EDGE, top, EDGE + width, top + height };
        top += height;
    }
    return rows;
}

// Under the system-menu box, its left border on the window's, moved up or
// left where it would leave the screen.
Rect SystemMenu::menu_rect(const Window& window, const std::vector<Row>& rows)
{
    int border = FrameLayout::BORDER;
    // The last row's right and bottom already include the edge at the left and top, so one more
    // edge and both borders complete the outer size. With a last row ending at 50, the inside is
    // 52 pixels high.
    int width = rows.back().rect.right + EDGE + 2 * border;
    int height = rows.back().rect.bottom + EDGE + 2 * border;
    // system_box is relative to the window, while the menu is placed on the screen.
    Rect box = FrameLayout::system_box(window).translated(window.rect.left, window.rect.top);
    int left = std::min(box.left - border, system_metric(metric::SCREEN_WIDTH) - width);
    int top = std::min(box.bottom, system_metric(metric::SCREEN_HEIGHT) - height);
    // The limit at 0 comes last, so a menu larger than the screen keeps its top left corner in
    // view and runs off at the other end.
    return Rect::from_size(std::max(left, 0), std::max(top, 0), width, height);
}

Rect SystemMenu::item_screen_rect(Handle handle, uint16_t command)
{
    const Window* window = window_of(handle);
    // Command 0 is turned away here because it would match the first line between groups.
    if (!window || command == 0)
        return {};
    std::vector<Row> rows = rows_for(*window);
    Rect menu = menu_rect(*window, rows);
    for (const Row& row : rows)
        if (row.command == command)
            return row.rect.translated(menu.left + FrameLayout::BORDER, menu.top + FrameLayout::BORDER);
    return {};
}

Handle SystemMenu::open_menu()
{
    // The stored handle can outlast the window it names, hence the check.
    return is_window(menu_state().menu) ? menu_state().menu : 0;
}

Handle SystemMenu::items_of(Handle handle)
{
    const Window* window = window_of(handle);
    if (!window || window->parent)
        return 0;
    // A reference into the map, so the assignment below is stored there. A new entry starts as 0,
    // which leads to no menu; the same test replaces a menu that has since been destroyed.
    Handle& menu = appended_items().menus[handle];
    if (!find_menu(menu))
        menu = create_menu();
    return menu;
}

void SystemMenu::describe(const Window& window, std::vector<AccessibleNode>& nodes)
{
    Rect box = FrameLayout::system_box(window);
    if (box.is_empty())
        return;
    AccessibleNode menu;
    menu.id = accessible_id::WINDOW_MENU;
    menu.role = AccessibleRole::menu;
    // TRANSLATORS: what a screen reader calls the menu of the box at the
    // left end of a window's caption.
    menu.name = translate("Window menu");
    menu.bounds = box;
    menu.actions = accessible_actions::PRESS;
    // The state describes whichever menu is open, perhaps another window's, so the selection
    // counts only when the owner matches.
    bool open = menu_state().window == window.handle() && open_menu();
    std::vector<Row> rows = rows_for(window);
    for (size_t index = 0; index < rows.size(); ++index) {
        const Row& row = rows[index];
        // Lines are left out of the tree, but index still counts them, as the stored selection
        // does.
        if (!row.command)
            continue;
        AccessibleNode item;
        item.id = accessible_id::window_menu_item(row.command);
        item.role = AccessibleRole::menu_item;
        item.name = plain_accessible_text(StylePainter::parse_mnemonic(row.text).text);
        item.shortcut = row.shortcut;
        item.actions = accessible_actions::PRESS;
        item.states = open && menu_state().selected == static_cast<int>(index) ? accessible_state::SELECTED : 0;
        // The item's place is known on the screen, while this node's bounds are relative to the
        // window, like those of the box above. It is given whether or not the menu is open.
        item.bounds = item_screen_rect(window.handle(), row.command).translated(-window.rect.left, -window.rect.top);
        menu.children.push_back(std::move(item));
    }
    nodes.push_back(std::move(menu));
}

void SystemMenu::act(const Window& window, uint32_t node, AccessibleAction action)
{
    if (action != AccessibleAction::press || FrameLayout::system_box(window).is_empty())
        return;
    if (node == accessible_id::WINDOW_MENU) {
        Rect box = FrameLayout::system_box(window).translated(window.rect.left, window.rect.top);
        // Posted and not called, so that act returns before the menu's loop starts. The centre of
        // the box stands in for the place of a real press, in screen coordinates.
        post_message(window.handle(), msg::FRAME_PRESS, 0,
            pack_point(box.left + box.width() / 2, box.top + box.height() / 2));
        return;
    }
    // Works with the menu closed as well, since the rows come from the window. A node that matches
    // no row does nothing.
    for (const Row& row : rows_for(window))
        if (row.command && node == accessible_id::window_menu_item(row.command))
            post_message(window.handle(), msg::SYSTEM_COMMAND, row.command);
}

Param SystemMenu::procedure(Handle handle, uint16_t message, uint16_t wparam, Param lparam)
{
    if (message == msg::PAINT) {
        paint(handle);
        return 0;
    }
    return default_window_proc(handle, message, wparam, lparam);
}

void SystemMenu::paint(Handle menu)
{
    Rect painted;
    Handle context = begin_paint(menu, painted);
    const Window* window = window_of(menu_state().window);
    // Without an owner, or for a window that is not the current menu, nothing is drawn, but
    // begin_paint and end_paint still come in a pair.
    if (window && menu == menu_state().menu) {
        Painter painter = painter_for(context);
        const Font& font = *Platform::current().system_font();
        StylePainter::popup_panel(painter, client_rect(menu));
        std::vector<Row> rows = rows_for(*window);
        for (size_t index = 0; index < rows.size(); ++index) {
            const Row& row = rows[index];
            if (!row.command) {
                StylePainter::menu_separator(painter, row.rect.inset(1));
                continue;
            }
            bool selected = static_cast<int>(index) == menu_state().selected;
            StylePainter::menu_item(painter, row.rect, selected);
            Color text = system_color(selected ? SystemColor::highlight_text : SystemColor::menu_text);
            int top = row.rect.top + (row.rect.height() - font.metrics().height) / 2;
            // TEXT_LEFT counts from the inside of the border, but the row already starts EDGE
            // pixels in, so that part is taken off.
            StylePainter::mnemonic_text(painter, font, { row.rect.left + TEXT_LEFT - EDGE, top }, row.text, text);
            // Shortcuts are aligned on the right, each ending TEXT_RIGHT pixels before the row
            // does.
            int shortcut_left = row.rect.right - TEXT_RIGHT - font.text_width(row.shortcut);
            font.draw(painter, shortcut_left, top, row.shortcut, text);
        }
    }
    end_paint(menu);
}

void SystemMenu::open(const Window& window, bool double_click)
{
    // Taken before the loop runs: the window may be destroyed meanwhile, and after track only the
    // handle is used, not the reference.
    Handle handle = window.handle();
    if (double_click) {
        post_message(handle, msg::SYSTEM_COMMAND, system_command::CLOSE);
        return;
    }
    // One menu at a time, whichever window it belongs to, because there is one state for all.
    if (open_menu())
        return;
    Handle menu = show_menu(window);
    if (!menu)
        return;
    uint16_t chosen = track(handle, menu);
    // The menu is gone and its state cleared before the command is posted, so the owner handles it
    // with no menu open.
    destroy_window(menu);
    menu_state() = {};
    if (chosen)
        post_message(handle, msg::SYSTEM_COMMAND, chosen);
}

Handle SystemMenu::show_menu(const Window& window)
{
    Rect rect = menu_rect(window, rows_for(window));
    Handle menu = create_window(CLASS_NAME, "", style::TOPMOST | style::BORDER, rect);
    if (!menu)
        return 0;
    // Has to be set before update_window below, since paint draws only the menu named here, for
    // the window named here.
    menu_state().window = window.handle();
    menu_state().menu = menu;
    menu_state().selected = -1;
    // Not with show_window, which would activate it.
    show_without_activation(menu);
    bring_to_top(menu);
    invalidate(menu);
    update_window(menu);
    return menu;
}

// Gives -1 for the lines between groups and for the edge around the rows, so a result of 0 or more
// is always a row with a command.
int SystemMenu::row_at(Handle menu, Point screen)
{
    const Window* window = window_of(menu_state().window);
    if (!window)
        return -1;
    Point inner = screen_to_client(menu, screen);
    std::vector<Row> rows = rows_for(*window);
    for (size_t index = 0; index < rows.size(); ++index)
        if (rows[index].command && rows[index].rect.contains(inner))
            return static_cast<int>(index);
    return -1;
}

void SystemMenu::select(int row)
{
    // Pointer moves within one row end here and cause no repaint.
    if (menu_state().selected == row)
        return;
    menu_state().selected = row;
    invalidate(menu_state().menu, nullptr, false);
    update_window(menu_state().menu);
}

// Up and Down step over the line between groups and wrap round the ends.
void SystemMenu::move_selection(int step)
{
    // The owner must still exist; track has checked that just before it calls this.
    std::vector<Row> rows = rows_for(*window_of(menu_state().window));
    auto count = static_cast<int>(rows.size());
    // With nothing selected, Down starts from -1 and Up from count, so the first step lands on the
    // first or the last row.
    int row = menu_state().selected < 0 ? (step > 0 ? -1 : count) : menu_state().selected;
    do
        row = (row + step + count) % count;
    while (!rows[static_cast<size_t>(row)].command);
    select(row);
}

// Holds the window's mouse capture, so that every press comes here, and
// the keys reach the window's focus, inside the loop's filter. Returns the
// chosen command, 0 when none.
//
//   input                                | the menu
//   -------------------------------------+-----------------------------------
//   pointer over an item                 | selects it
//   release over an item                 | chooses it
//   press off the menu                   | goes away
//   second press on the box, soon after  | goes away, and the window closes
//   Up, Down / Enter / a letter          | moves / chooses the selected / its item
//   Escape, F10, Alt / Alt+F4            | goes away / chooses Close
uint16_t SystemMenu::track(Handle handle, Handle menu)
{
    uint32_t opened = milliseconds();
    set_capture(handle);
    uint16_t chosen = 0;
    bool tracking = true;
    Message message;
    // A dispatched message may destroy either window or move the capture elsewhere; each of these
    // ends the loop with nothing chosen.
    while (tracking && is_window(handle) && is_window(menu) && get_capture() == handle) {
        get_message(message, handle);
        const Window* window = window_of(handle);
        if (!window)
            break;
        // Looked up again for every message, together with the window, since handling the last one
        // may have changed the appended items.
        std::vector<Row> rows = rows_for(*window);
        bool key_down = message.id == msg::KEY_DOWN || message.id == msg::SYSTEM_KEY_DOWN;
        if (is_mouse_message(message.id)) {
            Point inner = unpack_point(message.lparam);
            Rect area = client_rect_on_screen(handle);
            // With the capture held, the position is relative to the owner's client area, so it
            // goes to screen coordinates first; row_at then turns it into the menu's.
            Point screen { area.left + inner.x, area.top + inner.y };
            bool inside = window_rect(menu).contains(screen);
            int row = inside ? row_at(menu, screen) : -1;
            if (message.id == msg::MOUSE_MOVE || (inside && message.id == msg::LEFT_DOWN)) {
                // A move off the items passes -1 and so clears the selection.
                select(row);
            } else if (message.id == msg::LEFT_UP && row >= 0) {
                // Letting go after the press that opened the menu falls on the box, outside the
                // menu, where row is -1; the menu therefore stays open.
                chosen = rows[static_cast<size_t>(row)].command;
                tracking = false;
            } else if (!inside && (message.id == msg::LEFT_DOWN || message.id == msg::RIGHT_DOWN)) {
                // A left press on the box 400 milliseconds after opening chooses Close; after 600
                // it just puts the menu away.
                Rect box = FrameLayout::system_box(*window).translated(window->rect.left, window->rect.top);
                if (message.id == msg::LEFT_DOWN && box.contains(screen)
                    && message.time - opened <= DOUBLE_CLICK_MILLISECONDS)
                    chosen = system_command::CLOSE;
                tracking = false;
            }
        } else if (key_down) {
            uint16_t code = message.wparam;
            if (code == key::UP || code == key::DOWN) {
                move_selection(code == key::UP ? -1 : 1);
            } else if (code == key::ENTER) {
                // Enter with nothing selected chooses nothing, and the menu stays open.
                if (menu_state().selected >= 0)
                    chosen = rows[static_cast<size_t>(menu_state().selected)].command;
                tracking = chosen == 0;
            } else if (code == key::F4 && (message.lparam & key::WITH_ALT)) {
                chosen = system_command::CLOSE;
                tracking = false;
            } else if (code == key::ESCAPE || code == key::F10) {
                tracking = false;
            } else if ((code <= 0xFF && std::isalnum(code)) || key::is_letter_beyond_ascii(code)) {
                // There is no early exit, so when two items share a letter the later one is
                // chosen. A letter that fits none leaves the menu open.
                for (const Row& row : rows)
                    if (row.command && mnemonic_of(row.text) == utf8::fold_case(code))
                        chosen = row.command;
                tracking = chosen == 0;
            }
        } else if (message.id == msg::SYSTEM_COMMAND && message.wparam == system_command::KEY_MENU) {
            tracking = false;
        } else if (!is_key_message(message.id)) {
            // Other messages, such as painting, still reach their windows while the menu is open.
            // Keys not used above are swallowed, so nothing is typed into the window behind.
            dispatch_message(message);
        }
    }
    // If the capture has gone to another window, it is left there.
    if (get_capture() == handle)
        release_capture();
    return chosen;
}

} // namespace platform
