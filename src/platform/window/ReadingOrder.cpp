#include "ReadingOrder.h"

#include <algorithm>

namespace platform {

namespace {

using Indices = std::vector<size_t>;

struct Span {
    int start;
    int end;
};

Span span_of(const Rect& rect, bool across)
{
    return across ? Span { rect.top, std::max(rect.bottom, rect.top) } : Span { rect.left, std::max(rect.right, rect.left) };
}

// Sorted by where each starts, the first of equals first. The lists are a
// window's controls, a few dozen at most: an insertion sort is plenty, and
// small.
void sort_by_start(const std::vector<Rect>& rects, Indices& items, bool across)
{
    for (size_t next = 1; next < items.size(); ++next)
        for (size_t at = next; at > 0 && span_of(rects[items[at]], across).start < span_of(rects[items[at - 1]], across).start;
             --at)
            std::swap(items[at], items[at - 1]);
}

// Splits the items where the spans of those before leave a gap of at least
// least_gap.
std::vector<Indices> cut(const std::vector<Rect>& rects, Indices items, bool across, int least_gap)
{
    sort_by_start(rects, items, across);
    std::vector<Indices> parts;
    int reach = 0;
    for (size_t item : items) {
        Span span = span_of(rects[item], across);
        if (parts.empty() || span.start - reach >= least_gap) {
            parts.emplace_back();
            reach = span.end;
        }
        reach = std::max(reach, span.end);
        parts.back().push_back(item);
    }
    return parts;
}

// A real gap parts things before two that merely touch: a column of
// buttons edge to edge stays one column beside the card.
void order(const std::vector<Rect>& rects, const Indices& items, bool across, Indices& out)
{
    if (items.size() <= 1) {
        out.insert(out.end(), items.begin(), items.end());
        return;
    }
    for (int least_gap : { 1, 0 })
        for (bool direction : { across, !across }) {
            std::vector<Indices> parts = cut(rects, items, direction, least_gap);
            if (parts.size() > 1) {
                for (const Indices& part : parts)
                    order(rects, part, !direction, out);
                return;
            }
        }
    // Overlapping both ways: by the top, then by the left.
    Indices rest = items;
    sort_by_start(rects, rest, false);
    sort_by_start(rects, rest, true);
    out.insert(out.end(), rest.begin(), rest.end());
}

} // namespace

std::vector<size_t> reading_order(const std::vector<Rect>& rects)
{
    Indices items(rects.size());
    for (size_t index = 0; index < items.size(); ++index)
        items[index] = index;
    Indices out;
    order(rects, items, true, out);
    return out;
}

} // namespace platform
