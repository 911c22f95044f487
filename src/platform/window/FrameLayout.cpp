/*
 * Works out the frame's parts afresh at each call from the window's size, style and menu, so a
 * change in these shows at once. The parts stack from the top as frame, caption, menu bar and
 * inner area. A part the window lacks is an empty rectangle, whose zero height lets the inner area
 * add it without asking.
 */
#include "FrameLayout.h"

#include "Window.h"
#include "WindowStyle.h"

namespace platform {

int FrameLayout::frame_width(const Window& window)
{
    if (window.is_child())
        return 0;
    // Asked before the border, so a window with both styles gets 4, not 1.
    if (window.style & style::DIALOG_FRAME)
        return DIALOG_FRAME;
    if (window.style & (style::BORDER | style::CAPTION))
        return BORDER;
    return 0;
}

Rect FrameLayout::caption(const Window& window)
{
    if (window.is_child() || !window.has_caption())
        return {};
    int frame = frame_width(window);
    return { frame, frame, window.rect.width() - frame, frame + CAPTION };
}

Rect FrameLayout::menu_bar(const Window& window)
{
    if (window.is_child() || window.menu == 0)
        return {};
    int frame = frame_width(window);
    int top = frame + (window.has_caption() ? CAPTION : 0);
    return { frame, top, window.rect.width() - frame, top + MENU_BAR };
}

Rect FrameLayout::inner(const Window& window)
{
    int frame = frame_width(window);
    int top = frame + caption(window).height() + menu_bar(window).height();
    Rect area { frame, top, window.rect.width() - frame, window.rect.height() - frame };
    // Keeps a small window from a negative size: 10 high with a border and caption, top is 21 and
    // bottom 9, so bottom becomes 21.
    if (area.right < area.left)
        area.right = area.left;
    if (area.bottom < area.top)
        area.bottom = area.top;
    return area;
}

Rect FrameLayout::system_box(const Window& window)
{
    Rect bar = caption(window);
    if (bar.is_empty() || !(window.style & style::SYSTEM_MENU))
        return {};
    return { bar.left, bar.top, bar.left + CAPTION, bar.bottom };
}

Rect FrameLayout::minimize_box(const Window& window)
{
    Rect bar = caption(window);
    if (bar.is_empty() || !(window.style & style::MINIMIZE_BOX))
        return {};
    return { bar.right - CAPTION, bar.top, bar.right, bar.bottom };
}

// The boxes lie inside the caption and must be tested before it; what no part claims is border.
FrameLayout::Part FrameLayout::hit(const Window& window, Point point)
{
    if (!Rect { 0, 0, window.rect.width(), window.rect.height() }.contains(point))
        return Part::none;
    if (inner(window).contains(point))
        return Part::inner;
    if (system_box(window).contains(point))
        return Part::system_box;
    if (minimize_box(window).contains(point))
        return Part::minimize_box;
    if (caption(window).contains(point))
        return Part::caption;
    if (menu_bar(window).contains(point))
        return Part::menu_bar;
    return Part::border;
}

} // namespace platform
