#pragma once

#include "Control.h"
#include "DrawnText.h"
#include "HandleTable.h"
#include "WindowClass.h"

#include "platform/gfx/Surface.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {


struct Window : Object {
    Window()
        : Object(ObjectKind::window)
    {
    }
    ~Window() override;

    WindowClass* window_class = nullptr;
    WindowProc procedure = nullptr;
    Handle parent = 0;
    std::vector<Handle> children; // bottom of the z-order first
    uint32_t style = 0;
    std::string text;
    uint16_t id = 0;
    // Outer rectangle: screen coordinates for a top-level window, the
    // parent's inner coordinates for a child.
    Rect rect;
    Rect invalid; // inner coordinates
    bool erase_pending = false;
    bool minimized = false;
    bool destroying = false;
    Handle context = 0;
    Handle menu = 0;
    Handle focus_child = 0; // the control that had the focus when the window was deactivated
    std::unique_ptr<Control> control;

    // Top-level windows only: the whole outer rectangle's pixels, and whether
    // they changed since the backend last showed them. The pixels are made
    // when first drawn in or shown, in the window colour, and let go when the
    // window is hidden, which repaints it whole when it shows again: a dialog
    // kept hidden for later costs none.
    Surface& pixels();
    void release_pixels();
    // What the backend has not been shown yet: the whole window (changed:
    // its frame, place or state), or else only the areas drawn in since, in
    // outer coordinates, which is all a backend need copy.
    bool changed = true;
    std::vector<Rect> drawn;
    void note_drawn(const Rect& area);
    // Only the frame (border, caption, menu bar) looks different, as when
    // the window is activated or deactivated.
    void note_frame_changed();
    bool needs_present() const { return changed || !drawn.empty(); }
    // Top-level windows only, while trees are built: the texts drawn into
    // the inner area that still show, in the order they were drawn.
    std::vector<DrawnText> drawn_texts;
    std::vector<Rect> drawn_frames;
    // Presented or told to the desktop since its tree was last looked at.
    bool tree_stale = true;

    bool is_child() const;
    bool is_visible_flag() const;
    bool is_enabled() const;
    bool has_caption() const;

private:
    Surface m_framebuffer;
};

} // namespace platform
