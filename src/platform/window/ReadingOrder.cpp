#include "ReadingOrder.h"

#include <algorithm>

namespace platform {

namespace {

using Indices = std::vector<size_t>;

// Splits the items where the spans [start, end) of those sorted before
// leave a gap of at least least_gap.
template<typename Start, typename End>
std::vector<Indices> cut(const std::vector<Rect>& rects, Indices items, int least_gap, Start start, End end)
{
    std::stable_sort(items.begin(), items.end(),
        [&](size_t a, size_t b) { return start(rects[a]) < start(rects[b]); });
    std::vector<Indices> parts;
    int reach = 0;
    for (size_t item : items) {
        if (parts.empty() || start(rects[item]) - reach >= least_gap)
            parts.emplace_back();
        reach = parts.back().empty() ? end(rects[item]) : std::max(reach, end(rects[item]));
        parts.back().push_back(item);
    }
    return parts;
}

std::vector<Indices> cut(const std::vector<Rect>& rects, const Indices& items, bool across, int least_gap)
{
    if (across)
        return cut(
            rects, items, least_gap, [](const Rect& r) { return r.top; },
            [](const Rect& r) { return std::max(r.bottom, r.top); });
    return cut(
        rects, items, least_gap, [](const Rect& r) { return r.left; },
        [](const Rect& r) { return std::max(r.right, r.left); });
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
    Indices rest = items;
    std::stable_sort(rest.begin(), rest.end(), [&](size_t a, size_t b) {
        const Rect& first = rects[a];
        const Rect& second = rects[b];
        return first.top != second.top ? first.top < second.top : first.left < second.left;
    });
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
