#pragma once

// The texts a program draws into a top-level window itself, kept beside
// the pixels as plain data while assistive technology listens, so that what
// the window shows can be read out as labels: a text stays until something
// opaque is drawn over its middle.

#include "platform/gfx/Types.h"

#include <string>
#include <string_view>

namespace platform {

struct DeviceContext;

struct DrawnText {
    Rect band;   // what the lines cover, in the window's inner coordinates
    Rect layout; // the rectangle the text was laid out in (the band for a text drawn at a point)
    std::string text;
    Color color = 0;
};

namespace internal {

// Both do nothing unless the context is a top-level window's own and trees
// are being built.
void note_drawn_text(const DeviceContext& context, const Rect& band, const Rect& layout, std::string_view text);
void note_painted_over(const DeviceContext& context, const Rect& area);

} // namespace internal

} // namespace platform
