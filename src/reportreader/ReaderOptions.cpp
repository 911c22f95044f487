#include "reportreader/ReaderOptions.h"

#include "reportreader/ReaderWords.h"

#include <cstdio>

#ifndef NUMBRIO_VERSION
#define NUMBRIO_VERSION "unknown"
#endif

namespace reportreader {

namespace {

int usage_error()
{
    std::fputs(reader_words::usage(), stderr);
    return 2;
}

// "2026-11-02" or "02.11.2026", at the given time of that day.
std::optional<DateTime> day_of(const std::string& text, int8_t hours, int8_t minutes, int8_t seconds)
{
    int year = 0, month = 0, day = 0;
    char end = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &end) != 3
        && std::sscanf(text.c_str(), "%2d.%2d.%4d%c", &day, &month, &year, &end) != 3)
        return std::nullopt;
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    return DateTime { static_cast<int16_t>(year), static_cast<int8_t>(month), static_cast<int8_t>(day), hours, minutes,
        seconds };
}

} // namespace

std::optional<int> parse_arguments(int argc, char** argv, Options& options)
{
    bool names_only = false;
    for (int index = 1; index < argc; ++index) {
        std::string argument = argv[index];
        auto value = [&](const char* option) -> std::optional<std::string> {
            std::string prefix = std::string(option) + "=";
            if (argument == option && index + 1 < argc)
                return std::string(argv[++index]);
            if (argument.rfind(prefix, 0) == 0 && argument.size() > prefix.size())
                return argument.substr(prefix.size());
            return std::nullopt;
        };
        if (names_only || argument.empty() || argument[0] != '-' || argument == "-") {
            options.reports.push_back({ argument, "" });
        } else if (argument == "--") {
            names_only = true;
        } else if (argument == "--help") {
            std::fputs(reader_words::usage(), stdout);
            std::fputs(reader_words::help().c_str(), stdout);
            return 0;
        } else if (argument == "--version") {
            std::puts("numbrio-report " NUMBRIO_VERSION);
            return 0;
        } else if (argument == "--csv") {
            options.csv = true;
        } else if (argument == "--open") {
            options.open = true;
        } else if (std::optional<std::string> file = value("--html")) {
            options.html = *file;
        } else if (std::optional<std::string> day = value("--since")) {
            if (!(options.since = day_of(*day, 0, 0, 0)))
                return usage_error();
        } else if (std::optional<std::string> last = value("--until")) {
            if (!(options.until = day_of(*last, 23, 59, 59)))
                return usage_error();
        } else if (std::optional<std::string> pupil = value("--pupil")) {
            size_t equals = pupil->find('=');
            if (equals == 0 || equals == std::string::npos || equals + 1 == pupil->size())
                return usage_error();
            options.reports.push_back({ pupil->substr(equals + 1), pupil->substr(0, equals) });
        } else {
            return usage_error();
        }
    }
    return std::nullopt;
}


} // namespace reportreader
