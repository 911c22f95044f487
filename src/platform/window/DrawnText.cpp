#include "DrawnText.h"

#include "Accessibility.h"
#include "DeviceContext.h"
#include "WindowApi.h"
#include "WindowInternals.h"

#include <algorithm>

namespace platform::internal {

namespace {

// Only a top-level window's own context draws what no control says:
// controls tell of their texts themselves.
Window* recording_window(const DeviceContext& context)
{
    if (!accessibility_on())
        return nullptr;
    Window* window = find_window(context.window);
    return window && !window->parent ? window : nullptr;
}

Point middle_of(const Rect& rect)
{
    return { rect.left + rect.width() / 2, rect.top + rect.height() / 2 };
}

void drop_covered(Window& window, const Rect& area)
{
    std::erase_if(window.drawn_texts, [&area](const DrawnText& text) { return area.contains(middle_of(text.band)); });
    std::erase_if(window.drawn_frames, [&area](const Rect& frame) { return area.contains(middle_of(frame)); });
}

bool beside(const Rect& first, const Rect& second)
{
    auto near = [](int a, int b) { return a - b <= 2 && b - a <= 2; };
    return near(first.left, second.left) && near(first.top, second.top) && near(first.right, second.right)
        && near(first.bottom, second.bottom);
}

} // namespace

void note_drawn_text(const DeviceContext& context, const Rect& band, const Rect& layout, std::string_view text)
{
    Window* window = recording_window(context);
    if (!window)
        return;
    Rect shown = band.intersected(client_rect(window->handle()));
    if (shown.is_empty())
        return;
    // Text drawn on a band of its own replaces what stood there; text drawn
    // without one lies over it, and both are there to be read.
    if (context.opaque)
        drop_covered(*window, shown);
    else
        std::erase_if(window->drawn_texts, [&](const DrawnText& known) { return known.band == shown && known.text == text; });
    window->drawn_texts.push_back({ shown, layout, std::string(text), context.text_color });
}

void note_drawn_frame(const DeviceContext& context, const Rect& outline)
{
    Window* window = recording_window(context);
    if (!window || outline.width() < 3 || outline.height() < 3)
        return;
    for (Rect& known : window->drawn_frames)
        if (beside(known, outline)) {
            known = known.united(outline);
            return;
        }
    window->drawn_frames.push_back(outline);
}

void note_painted_over(const DeviceContext& context, const Rect& area)
{
    if (Window* window = recording_window(context); window && !area.is_empty())
        drop_covered(*window, area);
}

} // namespace platform::internal
