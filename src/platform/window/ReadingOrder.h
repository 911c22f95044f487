#pragma once

#include "platform/gfx/Types.h"

#include <cstddef>
#include <vector>

namespace platform {

// The order in which a reader takes in things laid out on a window: the
// indices of rects, cut into bands from top to bottom wherever nothing
// spans the gap between them, or else into columns from left to right
// wherever nothing spans that gap, each part cut again the other way first,
// and so on down; a gap of some width cuts before an edge where two things
// merely touch, and what overlaps both ways goes by its top, then its left.
// Two check boxes over two others beside them read as two columns; a column
// of buttons beside a card reads after the card.
std::vector<size_t> reading_order(const std::vector<Rect>& rects);

} // namespace platform
