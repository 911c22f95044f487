#pragma once

#include "reportreader/ReportBlocks.h"

#include <string>
#include <string_view>

// The chart of the page: each kind's accuracy over the runs, as SVG that
// stands inline in the page and also reads as XML on its own.
namespace reportreader {

// More runs than this are gathered into as many groups of neighbouring
// runs, each drawn as one point: a wider chart would show no more.
constexpr size_t CHART_POINTS = 600;

std::string accuracy_chart(const ReportSet& set);

// Text made safe inside elements and attribute values of HTML and XML alike.
std::string escaped(std::string_view text);

} // namespace reportreader
