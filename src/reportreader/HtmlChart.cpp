/*
 * Turns a pupil's chart points into SVG text at two sizes: a framed chart with a date axis, and a
 * bare trend line. Both take the share right of one kind from each point's tally, leave out points
 * where that kind was not asked, and map the share onto a y that grows downwards, so 100% lies at
 * the top. The full chart places points by day within the span it is given, while the trend line
 * spaces them evenly. The work is done by appending to strings, and text from outside the drawing
 * code goes through the escaping function first.
 */
#include "reportreader/HtmlChart.h"

#include "reportreader/Formats.h"
#include "reportreader/HtmlWords.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace reportreader {

namespace {

constexpr int WIDTH = 380;
constexpr int HEIGHT = 170;
constexpr int LEFT = 40;
constexpr int RIGHT = 14;
constexpr int TOP = 28;
constexpr int BOTTOM = 30;
// What the margins leave for the plot: 380 - 40 - 14 = 326 wide and 170 - 28 - 30 = 112 high, so y
// runs from 28 at 100% to 140 at 0%.
constexpr int PLOT_WIDTH = WIDTH - LEFT - RIGHT;
constexpr int PLOT_HEIGHT = HEIGHT - TOP - BOTTOM;
constexpr int DATE_LABELS = 4;
constexpr double LABEL_ROOM = 34; // a printed "12 of 12"

constexpr int TREND_WIDTH = 48;
constexpr int TREND_HEIGHT = 18;

// Indexed by kind, so the order here must follow the order of the kinds; the full chart and the
// trend line share it.
constexpr std::array<const char*, KIND_COUNT> COLOURS = { "#1f5fbf", "#c0392b", "#1e8449", "#7d3c98" };

std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

double middle_of(const ChartPoint& point) { return (point.first_day + point.last_day) / 2.0; }

// Maps a day linearly onto the plot: day 5 of a span from 0 to 10 lands at 40 + 326 * 5 / 10 =
// 203. The day is a double because the middle of a point's days may fall on a half.
double x_of(double day, DaySpan span)
{
    // A span of one day would divide by zero below, so its points go to the middle of the plot.
    if (span.last == span.first)
        return LEFT + PLOT_WIDTH / 2.0;
    return LEFT + PLOT_WIDTH * (day - span.first) / static_cast<double>(span.last - span.first);
}

// The total must not be zero; both callers test it first.
double share(const Tally& tally) { return static_cast<double>(tally.right) / static_cast<double>(tally.total); }

std::string days_text(const ChartPoint& point)
{
    if (point.first_day == point.last_day)
        return day_text(point.first_day);
    return day_text(point.first_day) + " \xE2\x80\x93 " + day_text(point.last_day);
}

void frame(std::string& out, size_t kind, DaySpan span)
{
    out += "<text x=\"" + std::to_string(LEFT) + "\" y=\"16\" font-weight=\"bold\" fill=\"" + COLOURS[kind] + "\">"
        + escaped(kind_name(kind)) + "</text>\n";
    for (int step = 0; step <= 2; ++step) {
        // Steps 0, 1 and 2 are 0%, 50% and 100%, drawn from the bottom up at y 140, 84 and 28.
        std::string y = number(TOP + PLOT_HEIGHT * (2 - step) / 2.0);
        out += "<line x1=\"" + std::to_string(LEFT) + "\" y1=\"" + y + "\" x2=\"" + std::to_string(WIDTH - RIGHT)
            + "\" y2=\"" + y + "\" stroke=\"#d0d0d0\"/>\n";
        out += "<text x=\"" + std::to_string(LEFT - 5) + "\" y=\"" + y + "\" dy=\"4\" text-anchor=\"end\">"
            + escaped(percent_shown(step * 50)) + "</text>\n";
    }
    // Dates spread evenly along the bottom, the first and the last among them.
    int labels = span.last == span.first ? 1 : std::min(DATE_LABELS, span.last - span.first + 1);
    std::string below = std::to_string(HEIGHT - BOTTOM + 16);
    for (int label = 0; label < labels; ++label) {
        // Multiplying before dividing keeps the whole-day steps even and makes the last label
        // exactly span.last: a span of 10 days' difference gives offsets 0, 3, 6 and 10. A single
        // label is handled apart, as labels - 1 would be zero. The number of labels never exceeds
        // the number of days, so no date appears twice.
        int32_t day = labels == 1 ? span.first : span.first + (span.last - span.first) * label / (labels - 1);
        // The outer dates are anchored at their outer edges so that they grow inwards and stay
        // within the drawing.
        const char* anchor = labels == 1 ? "middle" : label == 0 ? "start"
            : label == labels - 1                                ? "end"
                                                                 : "middle";
        out += "<text class=\"date\" x=\"" + number(x_of(day, span)) + "\" y=\"" + below + "\" text-anchor=\""
            + anchor + "\">" + day_text(day) + "</text>\n";
    }
}

} // namespace

std::string escaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // One pass over the bytes, so the ampersands it writes are not escaped again. Text must come
    // through here once only: a second call would turn "&lt;" into "&amp;lt;". Bytes of multibyte
    // UTF-8 characters match none of the cases and pass unchanged.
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

std::string kind_chart(const std::vector<ChartPoint>& points, size_t kind, DaySpan span)
{
    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"chart\" width=\"" + std::to_string(WIDTH)
        + "\" height=\"" + std::to_string(HEIGHT) + "\" viewBox=\"0 0 " + std::to_string(WIDTH) + " "
        + std::to_string(HEIGHT) + "\" role=\"img\" font-family=\"sans-serif\" font-size=\"11\">\n<title>"
        + escaped(html_words::chart_title(kind_name(kind))) + "</title>\n";
    frame(out, kind, span);
    // Gathered apart because SVG paints in document order: the line is written first and the
    // circles and counts then lie over it.
    std::string line;
    std::string marks;
    // Far to the left of the drawing, so the first count finds room above its point.
    double last_above = -1e9, last_below = -1e9;
    for (const ChartPoint& point : points) {
        // A point without problems of this kind has no share; the line runs straight on to the
        // next point that has one.
        const Tally& tally = point.tallies[kind];
        if (tally.total == 0)
            continue;
        std::string x = number(x_of(middle_of(point), span));
        // 5 of 8 right gives 28 + 112 * 0.375 = 70.
        double y = TOP + PLOT_HEIGHT * (1.0 - share(tally));
        line += (line.empty() ? "" : " ") + x + "," + number(y);
        std::string count = html_words::of(tally.right, tally.total);
        marks += "<circle cx=\"" + x + "\" cy=\"" + number(y) + "\" r=\"3.5\" fill=\"" + COLOURS[kind] + "\"><title>"
            + escaped(html_words::point_title(count, days_text(point))) + "</title></circle>\n";
        // A printed count goes above its point, or below when the last count
        // above is too near, whichever side has more room.
        double at = x_of(middle_of(point), span);
        // With points at x 100, 110 and 120 the first count goes above, the second below (only 10
        // from the first), and the third above again, being 20 from the last count above but 10
        // from the last below.
        bool above = at - last_above >= LABEL_ROOM || at - last_above >= at - last_below;
        double label_y = above ? y - 6 : y + 13;
        // Keeps a count off the dates at the bottom. At 0% y is 140 and a count below would sit at
        // 153, past the limit of 144, so it moves up to 134 even if a neighbour is near.
        if (label_y < 10 || label_y > HEIGHT - BOTTOM + 4) {
            above = !above;
            label_y = above ? y - 6 : y + 13;
        }
        (above ? last_above : last_below) = at;
        marks += "<text class=\"count\" x=\"" + x + "\" y=\"" + number(label_y) + "\" text-anchor=\"middle\">"
            + escaped(count) + "</text>\n";
    }
    if (!line.empty())
        out += "<polyline fill=\"none\" stroke-width=\"2\" stroke=\"" + std::string(COLOURS[kind]) + "\" points=\""
            + line + "\"/>\n" + marks;
    else
        out += "<text x=\"" + std::to_string(LEFT + PLOT_WIDTH / 2) + "\" y=\"" + std::to_string(TOP + PLOT_HEIGHT / 2)
            + "\" text-anchor=\"middle\">" + escaped(html_words::not_asked()) + "</text>\n";
    return out + "</svg>\n";
}

std::string trend_line(const std::vector<ChartPoint>& points, size_t kind)
{
    std::vector<std::pair<size_t, double>> shares;
    for (size_t index = 0; index < points.size(); ++index)
        if (points[index].tallies[kind].total > 0)
            shares.push_back({ index, share(points[index].tallies[kind]) });
    if (shares.empty())
        return "";
    std::string line;
    for (size_t at = 0; at < shares.size(); ++at) {
        // Spaced by position among the points that have a share, not by day: three of them stand
        // at x 2, 24 and 46. The margin of 2 keeps the stroke inside the box. A single one is
        // centred, which also avoids dividing by zero.
        double x = shares.size() == 1 ? TREND_WIDTH / 2.0
                                      : 2 + (TREND_WIDTH - 4) * static_cast<double>(at) / static_cast<double>(shares.size() - 1);
        double y = 2 + (TREND_HEIGHT - 4) * (1.0 - shares[at].second);
        // Appended piece by piece: GCC 12 at -O3 misreads a chain that starts
        // with a literal as an overlapping copy.
        if (at)
            line += ' ';
        line += number(x);
        line += ',';
        line += number(y);
    }
    std::string shape;
    // A polyline of one point draws nothing, so a single share becomes a dot, its centre cut back
    // out of the "x,y" text.
    if (shares.size() == 1)
        shape = "<circle r=\"2\" cx=\"" + line.substr(0, line.find(',')) + "\" cy=\"" + line.substr(line.find(',') + 1)
            + "\" fill=\"" + COLOURS[kind] + "\"/>";
    else
        shape = "<polyline fill=\"none\" stroke-width=\"1.5\" stroke=\"" + std::string(COLOURS[kind]) + "\" points=\""
            + line + "\"/>";
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"trend\" width=\"" + std::to_string(TREND_WIDTH)
        + "\" height=\"" + std::to_string(TREND_HEIGHT) + "\" viewBox=\"0 0 " + std::to_string(TREND_WIDTH) + " "
        + std::to_string(TREND_HEIGHT) + "\"><rect width=\"" + std::to_string(TREND_WIDTH) + "\" height=\""
        + std::to_string(TREND_HEIGHT) + "\" fill=\"#f6f6f6\"/>" + shape + "</svg>";
}

} // namespace reportreader
