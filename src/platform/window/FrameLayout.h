#pragma once

#include "platform/gfx/Types.h"

namespace platform {

struct Window;

// Where the parts of a top-level window's frame lie, in coordinates of its
// outer rectangle. Children have no frame: their inner area is their rectangle.
class FrameLayout {
public:
    static constexpr int BORDER = 1;
    static constexpr int CAPTION = 20;
    static constexpr int MENU_BAR = 20;
    static constexpr int DIALOG_FRAME = 4;

    enum class Part : uint8_t {
        none,
        inner,
        border,
        caption,
        system_box,
        minimize_box,
        menu_bar
    };

    static int frame_width(const Window& window);
    static Rect inner(const Window& window);
    static Rect caption(const Window& window);
    static Rect system_box(const Window& window);
    static Rect minimize_box(const Window& window);
    static Rect menu_bar(const Window& window);
    static Part hit(const Window& window, Point outer_point);
};

} // namespace platform
