#include "reportreader/Formats.h"

#include "platform/gfx/Codepage.h"

#include <cstdio>

namespace reportreader {

std::string utf8_of(std::string_view report_text)
{
    return platform::Codepage::to_utf8(report_text);
}

std::string date_text(const DateTime& when)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d", when.day, when.month, when.year, when.hours,
        when.minutes, when.seconds);
    return text;
}

std::string percent_text(const Tally& tally)
{
    std::optional<int> value = percent(tally);
    return value ? std::to_string(*value) + "%" : "-";
}

std::string fraction_text(const Tally& tally)
{
    return std::to_string(tally.right) + "/" + std::to_string(tally.total);
}

} // namespace reportreader
