// Windows from their making to their end: classes, creation, showing,
// minimising, moving, text and style, and the geometry of their rectangles.

#include "Control.h"
#include "DeviceContext.h"
#include "FrameLayout.h"
#include "GraphicsObjects.h"
#include "WindowApi.h"
#include "WindowInternals.h"

#include <algorithm>

namespace platform {

using namespace internal;

namespace internal {

Window* top_level(Window& window)
{
    Window* current = &window;
    while (current->parent)
        current = find_window(current->parent);
    return current;
}

Point inner_origin_in_framebuffer(const Window& window)
{
    if (!window.parent) {
        Rect inner = FrameLayout::inner(window);
        return { inner.left, inner.top };
    }
    Point origin = inner_origin_in_framebuffer(*find_window(window.parent));
    return { origin.x + window.rect.left, origin.y + window.rect.top };
}

Rect framebuffer_clip(const Window& window)
{
    Point origin = inner_origin_in_framebuffer(window);
    Rect inner = window.parent ? Rect::from_size(origin.x, origin.y, window.rect.width(), window.rect.height())
                               : FrameLayout::inner(window);
    if (!window.parent)
        return inner;
    return inner.intersected(framebuffer_clip(*find_window(window.parent)));
}

bool is_showing(const Window& window)
{
    const Window* current = &window;
    while (true) {
        if (!current->is_visible_flag())
            return false;
        if (!current->parent)
            return !current->minimized;
        current = find_window(current->parent);
    }
}

void mark_changed(Window& window)
{
    top_level(window)->note_drawn(framebuffer_clip(window));
}

} // namespace internal

bool register_class(WindowClass window_class)
{
    auto& classes = state().classes();
    std::string name = window_class.name;
    return classes.emplace(name, std::move(window_class)).second;
}

WindowClass* find_class(std::string_view name)
{
    auto& classes = state().classes();
    auto found = classes.find(name);
    return found == classes.end() ? nullptr : &found->second;
}

Handle create_window(std::string_view class_name, std::string_view text, uint32_t window_style, const Rect& rect,
    Handle parent, uint16_t id)
{
    WindowClass* window_class = find_class(class_name);
    Window* parent_window = find_window(parent);
    if (!window_class || (parent && !parent_window))
        return 0;
    auto owned = std::make_unique<Window>();
    Window& window = *owned;
    window.window_class = window_class;
    window.procedure = window_class->procedure;
    window.parent = parent;
    window.style = parent ? (window_style | style::CHILD) : (window_style & ~style::CHILD);
    window.text = std::string(text);
    window.id = id;
    window.rect = rect;
    Handle handle = state().handles().add(std::move(owned));

    auto context = std::make_unique<DeviceContext>(handle);
    context->pen = state().stock_object(stock::BLACK_PEN);
    context->brush = state().stock_object(stock::WHITE_BRUSH);
    context->font = state().stock_object(stock::SYSTEM_FONT);
    // A new control takes the font its parent draws with at that moment.
    if (parent_window)
        if (auto* parent_context = state().handles().find<DeviceContext>(parent_window->context, ObjectKind::context))
            context->font = parent_context->font;
    window.context = state().handles().add(std::move(context));

    if (parent_window) {
        parent_window->children.push_back(handle);
    } else {
        state().z_order().push_back(handle);
        keep_topmost_on_top();
    }
    if (window_class->make_control)
        window.control = window_class->make_control(handle);
    send_message(handle, msg::CREATE);
    if (!find_window(handle))
        return 0;
    if (window.is_visible_flag()) {
        window.style &= ~style::VISIBLE;
        show_window(handle, true);
    }
    return handle;
}

bool is_window(Handle handle)
{
    return find_window(handle) != nullptr;
}

void destroy_window(Handle handle)
{
    Window* window = find_window(handle);
    if (!window || window->destroying)
        return;
    window->destroying = true;
    bool was_active = state().active == handle;
    bool was_showing = is_showing(*window);
    while (!window->children.empty())
        destroy_window(window->children.back());
    send_message(handle, msg::DESTROY);
    forget_window(*window);
    if (Window* parent = find_window(window->parent)) {
        std::erase(parent->children, handle);
        if (was_showing) {
            Rect area = window->rect;
            invalidate(parent->handle(), &area, true);
        }
    } else {
        std::erase(state().z_order(), handle);
        state().backend().destroy_window(handle);
    }
    state().handles().remove(window->context);
    state().handles().remove(handle);
    if (was_active)
        activate_topmost_showing_window();
}

void show_window(Handle handle, bool show)
{
    Window* window = find_window(handle);
    if (!window)
        return;
    bool shown = window->is_visible_flag();
    // Shown means shown in its normal state: a window the desktop minimised
    // comes back, rather than taking the keyboard while nobody can see it.
    if (show && !window->parent && window->minimized) {
        if (shown) {
            restore_window(handle);
            return;
        }
        window->minimized = false;
    }
    if (shown == show) {
        if (show && !window->parent) {
            bring_to_top(handle);
            activate_window(handle);
        }
        return;
    }
    if (show)
        window->style |= style::VISIBLE;
    else
        window->style &= ~style::VISIBLE;
    send_message(handle, msg::SHOW, show ? 1 : 0);
    if (window->parent) {
        if (show) {
            invalidate(handle, nullptr, true);
        } else {
            Rect area = window->rect;
            invalidate(window->parent, &area, true);
            if (state().focus && is_descendant(state().focus, handle))
                set_focus(window->parent);
        }
        return;
    }
    sync_desktop(*window);
    if (show) {
        window->changed = true;
        invalidate(handle, nullptr, true);
        bring_to_top(handle);
        activate_window(handle);
    } else {
        window->release_pixels();
        if (state().active == handle)
            activate_topmost_showing_window();
    }
}

bool is_window_visible(Handle handle)
{
    Window* window = find_window(handle);
    return window && is_showing(*window);
}

void minimize_window(Handle handle)
{
    Window* window = find_window(handle);
    if (!window || window->parent || window->minimized)
        return;
    window->minimized = true;
    sync_desktop(*window);
    send_message(handle, msg::SIZE, size::MINIMIZED);
    if (state().active == handle)
        activate_topmost_showing_window();
}

void restore_window(Handle handle)
{
    Window* window = find_window(handle);
    if (!window || window->parent || !window->minimized)
        return;
    window->minimized = false;
    window->changed = true;
    sync_desktop(*window);
    send_message(handle, msg::SIZE, size::RESTORED);
    invalidate(handle, nullptr, true);
    bring_to_top(handle);
    activate_window(handle);
}

bool is_minimized(Handle handle)
{
    Window* window = find_window(handle);
    return window && window->minimized;
}

void move_window(Handle handle, const Rect& rect)
{
    Window* window = find_window(handle);
    if (!window || window->rect == rect)
        return;
    bool resized = rect.width() != window->rect.width() || rect.height() != window->rect.height();
    Rect old = window->rect;
    window->rect = rect;
    if (window->parent) {
        invalidate(window->parent, &old, true);
        invalidate(handle, nullptr, true);
    } else {
        if (resized)
            invalidate(handle, nullptr, true);
        window->changed = true;
        sync_desktop(*window);
    }
    send_message(handle, msg::MOVE);
}

void enable_window(Handle handle, bool enable)
{
    Window* window = find_window(handle);
    if (!window || window->is_enabled() == enable)
        return;
    if (enable)
        window->style &= ~style::DISABLED;
    else
        window->style |= style::DISABLED;
    send_message(handle, msg::ENABLE, enable ? 1 : 0);
    invalidate(handle, nullptr, true);
}

void set_window_text(Handle handle, std::string_view text)
{
    if (!find_window(handle))
        return;
    std::string copy(text);
    send_message(handle, msg::SET_TEXT, 0, reinterpret_cast<Param>(copy.c_str()));
}

std::string get_window_text(Handle handle)
{
    Window* window = find_window(handle);
    return window ? window->text : std::string();
}

void set_window_style(Handle handle, uint32_t window_style)
{
    Window* window = find_window(handle);
    if (!window)
        return;
    uint32_t kept = window->style & (style::CHILD | style::VISIBLE);
    window->style = (window_style & ~(style::CHILD | style::VISIBLE)) | kept;
    window->changed = true;
    invalidate(handle, nullptr, true);
    if (!window->parent)
        sync_desktop(*window);
}

uint32_t get_window_style(Handle handle)
{
    Window* window = find_window(handle);
    return window ? window->style : 0;
}

Rect window_rect(Handle handle)
{
    Window* window = find_window(handle);
    if (!window)
        return {};
    if (!window->parent)
        return window->rect;
    Rect parent_inner = client_rect_on_screen(window->parent);
    return window->rect.translated(parent_inner.left, parent_inner.top);
}

Rect client_rect(Handle handle)
{
    Window* window = find_window(handle);
    if (!window)
        return {};
    if (window->parent)
        return { 0, 0, window->rect.width(), window->rect.height() };
    Rect inner = FrameLayout::inner(*window);
    return { 0, 0, inner.width(), inner.height() };
}

Rect client_rect_on_screen(Handle handle)
{
    Window* window = find_window(handle);
    if (!window)
        return {};
    if (window->parent)
        return window_rect(handle);
    return FrameLayout::inner(*window).translated(window->rect.left, window->rect.top);
}

Point screen_to_client(Handle handle, Point point)
{
    Rect inner = client_rect_on_screen(handle);
    return { point.x - inner.left, point.y - inner.top };
}

Handle get_parent(Handle handle)
{
    Window* window = find_window(handle);
    return window ? window->parent : 0;
}

Handle top_level_of(Handle handle)
{
    Window* window = find_window(handle);
    return window ? top_level(*window)->handle() : 0;
}

bool is_descendant(Handle handle, Handle ancestor)
{
    for (Window* window = find_window(handle); window; window = find_window(window->parent))
        if (window->handle() == ancestor)
            return true;
    return false;
}

const std::vector<Handle>& get_children(Handle handle)
{
    static const std::vector<Handle> none;
    Window* window = find_window(handle);
    return window ? window->children : none;
}

Handle get_dialog_item(Handle parent, uint16_t id)
{
    for (Handle child : get_children(parent))
        if (find_window(child)->id == id)
            return child;
    return 0;
}

uint16_t get_window_id(Handle handle)
{
    Window* window = find_window(handle);
    return window && window->parent ? window->id : 0;
}

static Handle deepest_child_at(Window& window, Point inner_point)
{
    for (auto it = window.children.rbegin(); it != window.children.rend(); ++it) {
        Window* child = find_window(*it);
        if (child->is_visible_flag() && child->rect.contains(inner_point))
            return deepest_child_at(*child, { inner_point.x - child->rect.left, inner_point.y - child->rect.top });
    }
    return window.handle();
}

Handle window_from_point(Point screen)
{
    auto& order = state().z_order();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Window* window = find_window(*it);
        if (!is_showing(*window) || !window->rect.contains(screen))
            continue;
        Rect inner = client_rect_on_screen(*it);
        if (!inner.contains(screen))
            return *it;
        return deepest_child_at(*window, { screen.x - inner.left, screen.y - inner.top });
    }
    return 0;
}

uint16_t set_class_word(Handle handle, int index, uint16_t value)
{
    Window* window = find_window(handle);
    if (!window)
        return 0;
    if (index != class_word::BACKGROUND && index != class_word::ICON)
        return 0;
    Handle& field = index == class_word::BACKGROUND ? window->window_class->background : window->window_class->icon;
    Handle previous = field;
    field = value;
    return previous;
}

uint16_t get_class_word(Handle handle, int index)
{
    Window* window = find_window(handle);
    if (!window)
        return 0;
    if (index == class_word::BACKGROUND)
        return window->window_class->background;
    if (index == class_word::ICON)
        return window->window_class->icon;
    return 0;
}

} // namespace platform
