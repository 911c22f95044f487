#include "MenuBar.h"

#include "Controls.h"
#include "Menu.h"
#include "StylePainter.h"

#include "platform/window/ControlAccess.h"
#include "platform/window/FrameHooks.h"
#include "platform/window/FrameLayout.h"
#include "platform/window/Platform.h"
#include "platform/window/WindowApi.h"

namespace platform {


namespace {
// Which bar shows a selected item, whether the mouse or the keyboard chose
// it; they look alike. Only one bar at a time can be tracked, since tracking
// holds the mouse capture.
struct MenuBarState : Platform::Extension {
    static const char KEY;
    Handle window = 0;
    int item = -1;
};
const char MenuBarState::KEY = 0;
MenuBarState& bar_state() { return Platform::current().extension<MenuBarState>(); }

// The first item starts a little in from the border, so that its highlight
// does not run into the frame.
constexpr int FIRST_ITEM_INSET = 2;

bool is_letter_or_digit(uint16_t code)
{
    return (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9') || key::is_letter_beyond_ascii(code);
}

// Mouse messages of a capturing top-level window carry inner coordinates;
// the bar lies above the inner area, at negative y.
Point outer_point_of(const Window& window, Param lparam)
{
    Point inner = unpack_point(lparam);
    Rect area = FrameLayout::inner(window);
    return { inner.x + area.left, inner.y + area.top };
}
}

void MenuBar::install()
{
    Platform::current().frame_hooks().paint_menu_bar = &MenuBar::paint;
    Platform::current().frame_hooks().press_menu_bar = &MenuBar::press;
    Platform::current().frame_hooks().menu_key = &MenuBar::key;
}

std::vector<Rect> MenuBar::layout(const Window& window)
{
    std::vector<Rect> rects;
    Menu* menu = find_menu(window.menu);
    Rect bar = FrameLayout::menu_bar(window);
    if (!menu || bar.is_empty())
        return rects;
    const Font& font = *Platform::current().system_font();
    int left = bar.left + FIRST_ITEM_INSET;
    for (const MenuItem& item : menu->items()) {
        int width = StylePainter::mnemonic_text_width(font, item.text) + 2 * ITEM_PADDING;
        rects.push_back({ left, bar.top + 1, left + width, bar.bottom - 2 });
        left += width;
    }
    return rects;
}

int MenuBar::item_at(const Window& window, Point outer_point)
{
    std::vector<Rect> rects = layout(window);
    for (size_t index = 0; index < rects.size(); ++index)
        if (rects[index].contains(outer_point))
            return static_cast<int>(index);
    return -1;
}

Rect MenuBar::item_screen_rect(Handle handle, size_t index)
{
    const Window* window = window_of(handle);
    if (!window)
        return {};
    std::vector<Rect> rects = layout(*window);
    if (index >= rects.size())
        return {};
    return rects[index].translated(window->rect.left, window->rect.top);
}

int MenuBar::selected_item(Handle window)
{
    return bar_state().window == window ? bar_state().item : -1;
}

void MenuBar::describe(const Window& window, std::vector<AccessibleNode>& nodes)
{
    Menu* menu = find_menu(window.menu);
    Rect area = FrameLayout::menu_bar(window);
    if (!menu || area.is_empty())
        return;
    AccessibleNode bar;
    bar.id = accessible_id::MENU_BAR;
    bar.role = AccessibleRole::menu_bar;
    bar.bounds = area;
    std::vector<Rect> rects = layout(window);
    int selected = selected_item(window.handle());
    for (size_t index = 0; index < rects.size(); ++index) {
        AccessibleNode item;
        item.id = accessible_id::menu_bar_item(index);
        item.role = AccessibleRole::menu_item;
        describe_caption(item, menu->items()[index].text);
        item.actions = accessible_actions::PRESS;
        item.states = static_cast<int>(index) == selected ? accessible_state::SELECTED : 0;
        item.bounds = rects[index];
        bar.children.push_back(std::move(item));
    }
    nodes.push_back(std::move(bar));
}

void MenuBar::act(const Window& window, uint32_t node, AccessibleAction action)
{
    Menu* menu = find_menu(window.menu);
    if (!menu || action != AccessibleAction::press || node <= accessible_id::MENU_BAR)
        return;
    size_t index = node - accessible_id::menu_bar_item(0);
    if (index < menu->items().size())
        choose(window.handle(), static_cast<int>(index));
}

void MenuBar::paint(const Window& window, Painter& painter, const Rect& bar)
{
    StylePainter::menu_bar(painter, bar);
    Menu* menu = find_menu(window.menu);
    if (!menu)
        return;
    Rect saved_clip = painter.clip();
    painter.set_clip(bar.intersected(saved_clip));
    const Font& font = *Platform::current().system_font();
    int selected = selected_item(window.handle());
    std::vector<Rect> rects = layout(window);
    for (size_t index = 0; index < rects.size(); ++index) {
        bool is_selected = static_cast<int>(index) == selected;
        StylePainter::menu_item(painter, rects[index], is_selected);
        Color text = system_color(is_selected ? SystemColor::highlight_text : SystemColor::menu_text);
        int top = rects[index].top + (rects[index].height() - font.metrics().height) / 2;
        StylePainter::mnemonic_text(painter, font, { rects[index].left + ITEM_PADDING, top },
            menu->items()[index].text, text);
    }
    painter.set_clip(saved_clip);
}

// Shows the selection at once: the tracking loops hold the thread, so the
// frame is drawn here rather than when the platform next rests.
void MenuBar::select(Handle handle, int item)
{
    MenuBarState& current = bar_state();
    if (current.window == (item < 0 ? 0 : handle) && current.item == item)
        return;
    current.window = item < 0 ? 0 : handle;
    current.item = item;
    redraw_frame(handle);
}

void MenuBar::choose(Handle handle, int item)
{
    const Window* window = window_of(handle);
    Menu* menu = window ? find_menu(window->menu) : nullptr;
    if (menu && item >= 0 && item < static_cast<int>(menu->items().size()))
        post_message(handle, msg::COMMAND, menu->items()[static_cast<size_t>(item)].id, 0);
}

void MenuBar::press(const Window& window, Point outer_point)
{
    int item = item_at(window, outer_point);
    if (item >= 0)
        track_mouse(window.handle(), item);
}

// A press on an item, tracked until the button comes up:
//
//   pointer          | the item      | on release
//   -----------------+---------------+------------------------
//   on the item      | selected      | its command is posted
//   moved off it     | not selected  | nothing
//   moved back on it | selected      | its command is posted
//
// Escape gives up at once. Messages that are not input are delivered as usual.
void MenuBar::track_mouse(Handle handle, int pressed)
{
    set_capture(handle);
    select(handle, pressed);
    bool chosen = false;
    Message message;
    while (is_window(handle) && get_capture() == handle) {
        get_message(message, handle);
        const Window* window = window_of(handle);
        if (!window)
            break;
        if (message.id == msg::MOUSE_MOVE || message.id == msg::LEFT_UP) {
            bool over = item_at(*window, outer_point_of(*window, message.lparam)) == pressed;
            if (message.id == msg::LEFT_UP) {
                chosen = over;
                break;
            }
            select(handle, over ? pressed : -1);
        } else if (message.id == msg::KEY_DOWN && message.wparam == key::ESCAPE) {
            break;
        } else if (!is_mouse_message(message.id) && !is_key_message(message.id)) {
            dispatch_message(message);
        }
    }
    if (get_capture() == handle)
        release_capture();
    select(handle, -1);
    if (chosen)
        choose(handle, pressed);
}

bool MenuBar::key(const Window& window, uint16_t character)
{
    Menu* menu = find_menu(window.menu);
    if (!menu || menu->items().empty() || !is_window_visible(window.handle()))
        return false;
    if (character == 0) {
        track_keyboard(window.handle());
        return true;
    }
    int item = menu->find_mnemonic(character);
    if (item < 0)
        return false;
    choose(window.handle(), item);
    return true;
}

// The bar holds the keyboard: Left and Right move the selection round the
// row, Enter or an item's letter chooses, and Escape, F10, Alt or a press off
// the bar gives the keyboard back. A press on an item goes on as a mouse
// press. The mouse is captured so that a press anywhere reaches the bar.
void MenuBar::track_keyboard(Handle handle)
{
    auto count = static_cast<int>(find_menu(window_of(handle)->menu)->items().size());
    int selected = 0;
    int chosen = -1;
    int pressed = -1;
    set_capture(handle);
    select(handle, selected);
    Message message;
    bool tracking = true;
    while (tracking && is_window(handle) && get_capture() == handle) {
        get_message(message, handle);
        const Window* window = window_of(handle);
        if (!window)
            break;
        bool key_down = message.id == msg::KEY_DOWN || message.id == msg::SYSTEM_KEY_DOWN;
        if (key_down && (message.wparam == key::LEFT || message.wparam == key::RIGHT)) {
            selected = (selected + (message.wparam == key::LEFT ? count - 1 : 1)) % count;
            select(handle, selected);
        } else if (key_down && message.wparam == key::ENTER) {
            chosen = selected;
            tracking = false;
        } else if (key_down && (message.wparam == key::ESCAPE || message.wparam == key::F10)) {
            tracking = false;
        } else if (key_down && is_letter_or_digit(message.wparam)) {
            chosen = find_menu(window->menu)->find_mnemonic(message.wparam);
            tracking = chosen < 0;
        } else if (key_down && message.wparam == key::F4 && (message.lparam & key::WITH_ALT)) {
            // Alt+F4 still closes: leave the bar and let the key do its usual work.
            tracking = false;
            dispatch_message(message);
        } else if (message.id == msg::LEFT_DOWN) {
            pressed = item_at(*window, outer_point_of(*window, message.lparam));
            tracking = false;
        } else if (message.id == msg::SYSTEM_COMMAND && message.wparam == system_command::KEY_MENU) {
            tracking = false;
        } else if (!is_mouse_message(message.id) && !is_key_message(message.id)) {
            dispatch_message(message);
        }
    }
    if (get_capture() == handle)
        release_capture();
    select(handle, -1);
    if (chosen >= 0)
        choose(handle, chosen);
    else if (pressed >= 0 && is_window(handle))
        track_mouse(handle, pressed);
}

} // namespace platform
