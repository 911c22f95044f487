// Windows from their making to their end: creation, showing, minimising,
// moving, enabling, text and style.

#include "Control.h"
#include "DeviceContext.h"
#include "WindowApi.h"
#include "WindowInternals.h"

#include <algorithm>

namespace platform {

using namespace internal;

namespace internal {

// Only the top-level window's minimized flag is read, once every window on the way up has proved
// visible.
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

} // namespace internal

// Builds the window in an order its procedure can rely on: handle, drawing context, place among
// its siblings or in the z-order, and control all exist before the create message is sent. An
// unknown class, or a parent that is not a live window, gives 0 before anything is made.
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
    // The CHILD bit follows from the parent, whatever the caller passed, so the two agree from the
    // start.
    window.style = parent ? (window_style | style::CHILD) : (window_style & ~style::CHILD);
    window.text = std::string(text);
    window.id = id;
    window.rect = rect;
    // The handle table owns the window from here on; the reference stays usable until the handle
    // is removed.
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
    // The procedure may have destroyed the window while handling the create message, and then the
    // reference must not be touched.
    if (!find_window(handle))
        return 0;
    if (window.is_visible_flag()) {
        // With the flag still set, show_window would take the window for one already shown and
        // skip the show message and the first invalidation.
        window.style &= ~style::VISIBLE;
        show_window(handle, true);
    }
    return handle;
}

bool is_window(Handle handle)
{
    return find_window(handle) != nullptr;
}

// Takes a window down from the inside out: its children first, then its own destroy message, while
// its handle still works, then its traces in the rest of the platform, and last its context and
// itself.
void destroy_window(Handle handle)
{
    Window* window = find_window(handle);
    if (!window || window->destroying)
        return;
    // Stops a second call for the same window, for instance from its own destroy handler, from
    // starting over.
    window->destroying = true;
    // Both answers are taken now because the steps below change them: forget_window clears the
    // active place, and handlers may hide windows.
    bool was_active = state().active == handle;
    bool was_showing = is_showing(*window);
    // Each child erases itself from this list as it goes, which is what ends the loop.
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
    // The context goes first because its handle is read from the window, which the next line gives
    // up.
    state().handles().remove(window->context);
    state().handles().remove(handle);
    // Left until the window is gone, so that it cannot be chosen again.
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
        // A window both hidden and minimised only loses the flag here; the code below then shows
        // it as any hidden one.
        window->minimized = false;
    }
    if (shown == show) {
        // Showing a top-level window that is already shown still raises and activates it; for a
        // child nothing happens.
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
    // The style is changed before the message, so a handler that asks sees the new state.
    send_message(handle, msg::SHOW, show ? 1 : 0);
    if (window->parent) {
        if (show) {
            invalidate(handle, nullptr, true);
        } else {
            Rect area = window->rect;
            invalidate(window->parent, &area, true);
            // Keys must not go on to a control nobody can see, so a focus on the hidden child or
            // anything inside it moves to the parent.
            if (state().focus && is_descendant(state().focus, handle))
                set_focus(window->parent);
        }
        return;
    }
    sync_desktop(*window);
    if (show) {
        // Hiding let the pixels go, so the window must be both drawn and presented whole.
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
    // Set before another window is activated, since is_showing then passes over this one.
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
    // Going from (0, 0, 100, 50) to (20, 0, 120, 50) keeps the width at 100 and the height at 50,
    // so a top-level window keeps its pixels and is only presented again.
    bool resized = rect.width() != window->rect.width() || rect.height() != window->rect.height();
    Rect old = window->rect;
    window->rect = rect;
    if (window->parent) {
        // The parent repaints the place the child left, and the child repaints itself whole at the
        // new one.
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
    // The copy ends in a zero, which a string_view need not, and stays unchanged if the view
    // points into the window's own text. The pointer sent is good only until this call returns.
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
    // These two bits outlive a change of style: CHILD goes with the parent, and visibility changes
    // through show_window, which also sends the message and moves the focus.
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

} // namespace platform
