/*
 * Turns a window's state into the WindowView that the backend takes. describe() gathers it;
 * sync_desktop() sends it without pixels, while present_to_desktop() paints the frame first and
 * sends the pixels too. Either way the window's tree is marked stale.
 */
#include "FrameLayout.h"
#include "WindowInternals.h"
#include "WindowStyle.h"

#include <algorithm>

namespace platform::internal {

static Rect drag_area(const Window& window)
{
    Rect caption = FrameLayout::caption(window);
    // A box the window lacks is empty and takes nothing off the caption.
    if (Rect box = FrameLayout::system_box(window); !box.is_empty())
        caption.left = box.right;
    if (Rect box = FrameLayout::minimize_box(window); !box.is_empty())
        caption.right = box.left;
    return caption.is_empty() ? Rect {} : caption;
}

static WindowView describe(const Window& window)
{
    WindowView view;
    view.window = window.handle();
    view.outer = window.rect;
    view.title = window.text;
    view.shown = window.is_visible_flag();
    view.minimized = window.minimized;
    view.topmost = (window.style & style::TOPMOST) != 0;
    view.popup = view.topmost && !(window.style & (style::CAPTION | style::DIALOG_FRAME));
    const auto& order = state().z_order();
    // A window not in the order gets the order's length as its z.
    view.z = static_cast<int>(std::find(order.begin(), order.end(), window.handle()) - order.begin());
    view.drag = drag_area(window);
    return view;
}

void sync_desktop(Window& window)
{
    state().backend().sync_window(describe(window));
    window.tree_stale = true;
}

void sync_desktop_order()
{
    for (Handle top : state().z_order())
        sync_desktop(*find_window(top));
}

void present_to_desktop(Window& window)
{
    paint_frame(window);
    WindowView view = describe(window);
    view.pixels = &window.pixels();
    // The drawn list goes along only while changed is clear; it is emptied below in both cases.
    if (!window.changed)
        view.drawn = std::move(window.drawn);
    state().backend().present(view);
    window.changed = false;
    window.drawn.clear();
    window.tree_stale = true;
}

} // namespace platform::internal
