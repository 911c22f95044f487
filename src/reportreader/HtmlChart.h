#pragma once

#include "reportreader/Pupil.h"

#include <string>
#include <string_view>
#include <vector>

// The charts of the page, as SVG that stands inline in the page and also
// reads as XML on its own: one small chart per kind, so that no line lies
// hidden under another, with dates along the bottom; and a trend line small
// enough for a table's cell.
namespace reportreader {

// The days a pupil's charts span, the same for the four kinds.
struct DaySpan {
    int32_t first = 0;
    int32_t last = 0;
};

std::string kind_chart(const std::vector<ChartPoint>& points, size_t kind, DaySpan span);
std::string trend_line(const std::vector<ChartPoint>& points, size_t kind);

// Text made safe inside elements and attribute values of HTML and XML alike.
std::string escaped(std::string_view text);

} // namespace reportreader
