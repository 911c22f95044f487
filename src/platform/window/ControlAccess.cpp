/*
 * Looks up a window by its handle for each call, then reads it, changes it or passes word of it to
 * the backend. Handles that name no window are tolerated throughout.
 */
#include "ControlAccess.h"

#include "WindowApi.h"
#include "WindowInternals.h"
#include "WindowStyle.h"

namespace platform {

using namespace internal;

const Window* window_of(Handle handle)
{
    return find_window(handle);
}

Control* control_behind(Handle handle)
{
    Window* window = find_window(handle);
    return window ? window->control.get() : nullptr;
}

void show_without_activation(Handle handle)
{
    Window* window = find_window(handle);
    // A child window is left as it is.
    if (!window || window->parent)
        return;
    window->style |= style::VISIBLE;
    window->changed = true;
    sync_desktop(*window);
}

void set_text_quietly(Handle handle, std::string text)
{
    if (Window* window = find_window(handle))
        window->text = std::move(text);
}

void set_text_entry(Handle field)
{
    Window* window = find_window(field);
    // Reached for 0 and for a handle whose window is gone.
    if (!window) {
        state().backend().text_entry(0, {});
        return;
    }
    Window* top = top_level(*window);
    Rect on_screen = window_rect(field);
    // The backend gets the field's place relative to the top-level window's outer corner, not the
    // screen.
    state().backend().text_entry(top->handle(), on_screen.translated(-top->rect.left, -top->rect.top));
}

void redraw_frame(Handle handle)
{
    if (Window* window = find_window(handle)) {
        paint_frame(*window);
        window->changed = true;
    }
}

void set_window_menu(Handle handle, Handle menu)
{
    Window* window = find_window(handle);
    if (!window || window->parent)
        return;
    window->menu = menu;
    // Only marks the frame, where redraw_frame paints at once.
    state().mark_frame_dirty(handle);
}

} // namespace platform
