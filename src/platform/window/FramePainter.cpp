/*
 * Paints the frame of a top-level window straight into its framebuffer: border, caption, then menu
 * bar, each where FrameLayout puts it. The menu bar's content comes from a hook that the controls
 * fill in. Both presenting and redraw_frame come through here.
 */
#include "FrameHooks.h"
#include "FrameLayout.h"
#include "WindowApi.h"
#include "WindowInternals.h"

#include "platform/gfx/Bevel.h"
#include "platform/gfx/TextLayout.h"

namespace platform::internal {

static void paint_caption(Window& window, Painter& painter)
{
    Rect bar = FrameLayout::caption(window);
    if (bar.is_empty())
        return;
    bool active = state().active == window.handle();
    painter.fill_rect(bar, system_color(active ? SystemColor::active_caption : SystemColor::inactive_caption));
    // The title is centred between the boxes, not in the whole bar: with only a system box in a
    // caption from 1 to 199, it is centred in 21 to 199.
    Rect title = bar;
    if (Rect box = FrameLayout::system_box(window); !box.is_empty()) {
        bevel::system_menu_box(painter, box);
        title.left = box.right;
    }
    if (Rect box = FrameLayout::minimize_box(window); !box.is_empty()) {
        bevel::minimize_box(painter, box, false);
        title.right = box.left;
    }
    Color text = system_color(active ? SystemColor::caption_text : SystemColor::inactive_caption_text);
    TextLayout layout(*state().system_font(), window.text, TEXT_CENTER | TEXT_VERTICAL_CENTER | TEXT_SINGLE_LINE);
    layout.draw(painter, title, text, std::nullopt);
}

static void paint_border(Window& window, Painter& painter)
{
    Rect outer { 0, 0, window.rect.width(), window.rect.height() };
    int frame = FrameLayout::frame_width(window);
    if (frame == 0)
        return;
    if (frame == FrameLayout::DIALOG_FRAME) {
        bevel::dialog_frame(painter, outer);
        return;
    }
    painter.draw_frame(outer, system_color(SystemColor::frame));
}

void paint_frame(Window& window)
{
    // A child has no frame, and its drawing goes to its top-level window's framebuffer.
    if (window.parent)
        return;
    Painter painter(window.pixels(), {}, { 0, 0, window.rect.width(), window.rect.height() }, state().scale());
    paint_border(window, painter);
    paint_caption(window, painter);
    if (Rect bar = FrameLayout::menu_bar(window); !bar.is_empty()) {
        // Without the hook the bar is still filled, so no old pixels stay in it.
        if (state().frame_hooks().paint_menu_bar)
            state().frame_hooks().paint_menu_bar(window, painter, bar);
        else
            painter.fill_rect(bar, system_color(SystemColor::menu));
    }
}

} // namespace platform::internal
