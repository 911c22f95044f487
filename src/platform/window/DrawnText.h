#pragma once

// The texts a program draws into a top-level window itself, and the thin
// frames it draws around things, kept beside the pixels as plain data while
// assistive technology listens, so that what the window shows can be read
// out: a text as a label, a frame with a text on its top line as a group of
// what it holds, named by that text. Each stays until something opaque is
// drawn over its middle.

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
// The outline of a rectangle drawn with a one-pixel pen and no fill; one
// drawn beside another (an etched frame's two lines) is the same frame.
void note_drawn_frame(const DeviceContext& context, const Rect& outline);

} // namespace internal

} // namespace platform
