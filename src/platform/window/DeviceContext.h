#pragma once

// A drawing context belongs to its window for the window's whole life, so it lives in this room.

#include "HandleTable.h"

#include "platform/gfx/Contrast.h"
#include "platform/gfx/SystemColors.h"

namespace platform {

// A window's own drawing context. What is selected into it or set on it stays
// until the window is destroyed, so a program may set its colours once.
struct DeviceContext : Object {
    explicit DeviceContext(Handle owner)
        : Object(ObjectKind::context)
        , window(owner)
    {
    }
    Handle window;
    Handle pen = 0;
    Handle brush = 0;
    Handle font = 0;
    Color text_color = 0;
    Color background_color = rgb(255, 255, 255);
    bool opaque = true;
    Point position;

    // The colour text is drawn in: in high contrast one that stands out
    // from the ground, whatever colour the program chose.
    Color shown_text_color() const
    {
        if (color_scheme() == ColorScheme::classic)
            return text_color;
        return legible_text_color(text_color, background_color);
    }
};

} // namespace platform
