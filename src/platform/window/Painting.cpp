#include "WindowApi.h"
#include "WindowInternals.h"

// The areas of a window that wait to be painted, and the painting of them.

namespace platform {

using namespace internal;

void invalidate(Handle handle, const Rect* area, bool erase)
{
    Window* window = find_window(handle);
    if (!window)
        return;
    Rect whole = client_rect(handle);
    Rect part = area ? area->intersected(whole) : whole;
    if (part.is_empty())
        return;
    window->invalid = window->invalid.united(part);
    window->erase_pending = window->erase_pending || erase;
    // A parent's erase leaves its children alone, so they must paint anew
    // where they lie in the area.
    for (Handle child_handle : window->children) {
        Window* child = find_window(child_handle);
        Rect overlap = child->rect.intersected(part);
        if (!overlap.is_empty()) {
            Rect inner = overlap.translated(-child->rect.left, -child->rect.top);
            invalidate(child_handle, &inner, erase);
        }
    }
}

void validate(Handle handle)
{
    if (Window* window = find_window(handle)) {
        window->invalid = {};
        window->erase_pending = false;
    }
}

Rect invalid_rect(Handle handle)
{
    Window* window = find_window(handle);
    return window ? window->invalid : Rect {};
}

Handle begin_paint(Handle handle, Rect& painted)
{
    Window* window = find_window(handle);
    if (!window)
        return 0;
    painted = window->invalid;
    if (window->erase_pending && !painted.is_empty() && window->window_class->background)
        fill_rect(window->context, painted, window->window_class->background);
    validate(handle);
    return window->context;
}

void end_paint(Handle handle)
{
    if (Window* window = find_window(handle))
        mark_changed(*window);
}

void update_window(Handle handle)
{
    Window* window = find_window(handle);
    if (window && !window->invalid.is_empty())
        send_message(handle, msg::PAINT);
}

} // namespace platform
