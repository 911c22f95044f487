#include "reportreader/Formats.h"
#include "reportreader/HtmlChart.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace reportreader {

namespace {

constexpr int WIDTH = 760;
constexpr int HEIGHT = 320;
constexpr int LEFT = 56;
constexpr int RIGHT = 16;
constexpr int TOP = 40;
constexpr int BOTTOM = 44;
constexpr int PLOT_WIDTH = WIDTH - LEFT - RIGHT;
constexpr int PLOT_HEIGHT = HEIGHT - TOP - BOTTOM;
// Few enough points to tell apart get a dot each.
constexpr size_t DOTTED_POINTS = 60;

constexpr std::array<const char*, KIND_COUNT> COLOURS = { "#1f5fbf", "#c0392b", "#1e8449", "#7d3c98" };

std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// The runs gathered into at most CHART_POINTS groups of neighbours.
struct Groups {
    size_t count;
    size_t runs;
    size_t first(size_t group) const { return group * runs / count; }
    size_t end(size_t group) const { return (group + 1) * runs / count; }
};

double x_of(const Groups& groups, size_t group)
{
    if (groups.count == 1)
        return LEFT + PLOT_WIDTH / 2.0;
    return LEFT + PLOT_WIDTH * static_cast<double>(group) / static_cast<double>(groups.count - 1);
}

double y_of(int64_t right, int64_t total)
{
    return TOP + PLOT_HEIGHT * (1.0 - static_cast<double>(right) / static_cast<double>(total));
}

void frame(std::string& out, const ReportSet& set)
{
    for (int step = 0; step <= 4; ++step) {
        std::string y = number(TOP + PLOT_HEIGHT * (4 - step) / 4.0);
        out += "<line x1=\"" + std::to_string(LEFT) + "\" y1=\"" + y + "\" x2=\"" + std::to_string(WIDTH - RIGHT)
            + "\" y2=\"" + y + "\" stroke=\"#d0d0d0\"/>\n";
        out += "<text x=\"" + std::to_string(LEFT - 6) + "\" y=\"" + y + "\" dy=\"4\" text-anchor=\"end\">"
            + std::to_string(step * 25) + "%</text>\n";
    }
    std::string below = std::to_string(HEIGHT - BOTTOM + 18);
    out += "<text x=\"" + std::to_string(LEFT) + "\" y=\"" + below + "\">run 1, "
        + date_text(set.runs.front().when) + "</text>\n";
    out += "<text x=\"" + std::to_string(WIDTH - RIGHT) + "\" y=\"" + below + "\" text-anchor=\"end\">run "
        + std::to_string(set.runs.size()) + ", " + date_text(set.runs.back().when) + "</text>\n";
}

void legend(std::string& out, const std::array<bool, KIND_COUNT>& asked)
{
    int x = LEFT;
    for (size_t kind = 0; kind < KIND_COUNT; ++kind) {
        out += "<rect x=\"" + std::to_string(x) + "\" y=\"12\" width=\"14\" height=\"14\" fill=\"" + COLOURS[kind]
            + "\"/>\n";
        std::string label(KIND_NAMES[kind]);
        if (!asked[kind])
            label += " (not asked)";
        out += "<text x=\"" + std::to_string(x + 20) + "\" y=\"24\">" + escaped(label) + "</text>\n";
        x += 40 + static_cast<int>(label.size()) * 8;
    }
}

// One kind's line; false when the kind was never asked.
bool kind_line(std::string& out, const ReportSet& set, const Groups& groups, size_t kind)
{
    std::string points;
    std::string dots;
    for (size_t group = 0; group < groups.count; ++group) {
        Tally sum;
        for (size_t run = groups.first(group); run < groups.end(group); ++run) {
            sum.total += set.runs[run].tallies[kind].total;
            sum.right += set.runs[run].tallies[kind].right;
        }
        if (sum.total == 0)
            continue;
        std::string x = number(x_of(groups, group));
        std::string y = number(y_of(sum.right, sum.total));
        points += (points.empty() ? "" : " ") + x + "," + y;
        if (groups.count <= DOTTED_POINTS)
            dots += "<circle cx=\"" + x + "\" cy=\"" + y + "\" r=\"3.5\" fill=\"" + COLOURS[kind] + "\"/>\n";
    }
    if (points.empty())
        return false;
    out += "<polyline fill=\"none\" stroke-width=\"2\" stroke=\"" + std::string(COLOURS[kind]) + "\" points=\""
        + points + "\"/>\n";
    out += dots;
    return true;
}

} // namespace

std::string escaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string accuracy_chart(const ReportSet& set)
{
    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(WIDTH) + "\" height=\""
        + std::to_string(HEIGHT) + "\" viewBox=\"0 0 " + std::to_string(WIDTH) + " " + std::to_string(HEIGHT)
        + "\" role=\"img\" font-family=\"sans-serif\" font-size=\"13\">\n"
          "<title>Accuracy per kind over the runs</title>\n";
    if (set.runs.empty())
        return out + "<text x=\"20\" y=\"40\">No runs to show.</text>\n</svg>\n";
    Groups groups { std::min(set.runs.size(), CHART_POINTS), set.runs.size() };
    frame(out, set);
    std::array<bool, KIND_COUNT> asked {};
    for (size_t kind = 0; kind < KIND_COUNT; ++kind)
        asked[kind] = kind_line(out, set, groups, kind);
    legend(out, asked);
    return out + "</svg>\n";
}

} // namespace reportreader
