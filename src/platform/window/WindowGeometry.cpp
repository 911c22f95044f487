// Where windows lie: their rectangles inside and out, on the screen and in
// their top-level window's framebuffer, their parents and children, and
// which window lies under a point of the screen.

#include "FrameLayout.h"
#include "WindowApi.h"
#include "WindowInternals.h"

namespace platform {

using namespace internal;

namespace internal {

// Climbs by parent handles until a window without one. Every parent handle on the way must name a
// living window, since the lookup is not checked; a top-level window gives itself back.
Window* top_level(Window& window)
{
    Window* current = &window;
    while (current->parent)
        current = find_window(current->parent);
    return current;
}

// Adds up the offsets from the window to its top-level ancestor, where the frame's own inset is
// added once. A child has no inset of its own, so its rectangle's corner is also its inner (0, 0).
// With a top-level inner area at (4, 24), a child at (10, 20) and its own child at (5, 5), the
// innermost origin is (19, 49).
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
    // The recursion cuts by each ancestor in turn, so a child that hangs over its parent's edge
    // cannot draw on the frame or on a neighbour.
    return inner.intersected(framebuffer_clip(*find_window(window.parent)));
}

void mark_changed(Window& window)
{
    // Pixels belong to the top-level window alone, so a child's change is noted there, as the
    // clipped area in framebuffer coordinates.
    top_level(window)->note_drawn(framebuffer_clip(window));
}

} // namespace internal

Rect window_rect(Handle handle)
{
    Window* window = find_window(handle);
    if (!window)
        return {};
    if (!window->parent)
        return window->rect;
    // This and client_rect_on_screen call each other, one parent higher at each turn, until a
    // top-level window, whose rectangle is already in screen coordinates, ends it.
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
    // The layout's inner rectangle counts from the window's outer corner, so the corner's place on
    // the screen is added.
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

// Gives a reference to the window's own list, not a copy: code that restacks or destroys children
// while walking it must take a copy first. An unknown handle gives a shared empty list, so the
// reference is still good.
const std::vector<Handle>& get_children(Handle handle)
{
    static const std::vector<Handle> none;
    Window* window = find_window(handle);
    return window ? window->children : none;
}

Handle get_dialog_item(Handle parent, uint16_t id)
{
    // Looks at direct children only, from the bottom of the z-order; when two share an id, the
    // lower one is found.
    for (Handle child : get_children(parent))
        if (find_window(child)->id == id)
            return child;
    return 0;
}

uint16_t get_window_id(Handle handle)
{
    Window* window = find_window(handle);
    // A top-level window answers 0 whatever its id field holds.
    return window && window->parent ? window->id : 0;
}

static Handle deepest_child_at(Window& window, Point inner_point)
{
    // Walks from the back because the list holds the bottom child first, so the topmost of
    // overlapping siblings wins. Disabled children are found too. The point is made relative to
    // the child before going deeper: (30, 40) in a child at (10, 20) becomes (20, 20).
    for (auto it = window.children.rbegin(); it != window.children.rend(); ++it) {
        Window* child = find_window(*it);
        if (child->is_visible_flag() && child->rect.contains(inner_point))
            return deepest_child_at(*child, { inner_point.x - child->rect.left, inner_point.y - child->rect.top });
    }
    return window.handle();
}

Handle internal::window_from_point_in(Handle top, Point screen)
{
    Window* window = find_window(top);
    if (!window || window->parent || !is_showing(*window) || !window->rect.contains(screen))
        return 0;
    Rect inner = client_rect_on_screen(top);
    // A point on the border, caption or menu bar belongs to the top-level window itself.
    if (!inner.contains(screen))
        return top;
    return deepest_child_at(*window, { screen.x - inner.left, screen.y - inner.top });
}

Handle window_from_point(Point screen)
{
    auto& order = state().z_order();
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (Handle found = window_from_point_in(*it, screen))
            return found;
    return 0;
}

} // namespace platform
