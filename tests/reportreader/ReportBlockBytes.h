/*
 * Builds the bytes of one report block for the tests: date line, four totals in a fixed order,
 * missed lines if there are some, and an empty line at the end.
 */
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

// A block as the program writes it, for a report made by hand.
inline std::string block(const std::string& date_line, std::array<std::pair<int, int>, 4> totals,
    const std::vector<std::string>& missed = {})
{
    std::string bytes = date_line + "\r\n";
    const char* kinds[] = { "Addition", "Subtraction", "Multiplication", "Division" };
    for (size_t kind = 0; kind < 4; ++kind)
        bytes += std::string(kinds[kind]) + ": " + std::to_string(totals[kind].first) + " total, "
            + std::to_string(totals[kind].second) + " correct.\r\n";
    // With nothing missed, the heading and both its empty lines are left out, so such a block is
    // six lines long.
    if (!missed.empty()) {
        bytes += "\r\nThe following problems were missed:\r\n\r\n";
        for (const std::string& line : missed)
            bytes += line + "\r\n";
    }
    return bytes + "\r\n";
}
