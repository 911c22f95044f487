#pragma once

#include "platform/system/Catalogue.h"
#include "reportreader/Formats.h"

#include <cstdint>
#include <string>

// The words of the page and its charts, together, in the language of
// messages.
namespace reportreader::html_words {

using platform::translate;
using platform::with_texts;

// TRANSLATORS: the code of this catalogue's language for the page's lang
// attribute, as browsers and screen readers know it: "de", "pt-BR".
inline const char* language() { return translate("en"); }
inline const char* title() { return translate("Numbrio: the class's progress"); }
inline const char* pupil() { return translate("Pupil"); }
inline const char* runs() { return translate("Runs"); }
inline const char* problems() { return translate("Problems"); }
// TRANSLATORS: the heading of the share answered right.
inline const char* right() { return translate("Right"); }
inline const char* last_run() { return translate("Last run"); }
// TRANSLATORS: the heading of the share right in a kind's first and latest run.
inline const char* first_to_latest() { return translate("first \xE2\x86\x92 latest"); }
// TRANSLATORS: the heading of a small chart of the share right, run by run.
inline const char* trend() { return translate("trend"); }
constexpr const char* FROM_TO = " \xE2\x86\x92 "; // between the first and the latest share
inline const char* kind() { return translate("Kind"); }
inline const char* all_runs() { return translate("All runs"); }
inline const char* first() { return translate("First"); }
inline const char* latest() { return translate("Latest"); }
inline const char* not_asked() { return translate("not asked"); }
inline const char* missed_most_often() { return translate("Missed most often"); }
inline const char* none_missed() { return translate("None missed."); }
// TRANSLATORS: the headings of the table of facts missed most often.
inline const char* problem() { return translate("Problem"); }
inline const char* missed() { return translate("Missed"); }
inline const char* last_missed() { return translate("Last missed"); }
inline const char* answers_given() { return translate("Answers given"); }
// TRANSLATORS: followed by the names of a pupil's report files and a full stop.
inline const char* read_from() { return translate("Read from "); }

inline std::string made(const std::string& when, size_t files)
{
    // TRANSLATORS: the time the page was made and the count of report files,
    // followed by their names and a full stop.
    return with_texts(platform::translate_plural("Made on %1$s from %2$d report: ", "Made on %1$s from %2$d reports: ",
                          files),
        { when, std::to_string(files) });
}
inline std::string runs_between(const std::string& since, const std::string& until)
{
    if (since.empty())
        return with_texts(translate("Runs up to %s."), { until });
    if (until.empty())
        return with_texts(translate("Runs from %s on."), { since });
    return with_texts(translate("Runs from %1$s to %2$s."), { since, until });
}
inline std::string days_ago(int32_t days)
{
    if (days <= 0)
        return translate("today");
    return counted("%d day ago", "%d days ago", days);
}
// "3 runs, 12 problems from 02.11.2026 to 20.11.2026"
inline std::string pupil_line(size_t runs, int64_t problems, const std::string& from, const std::string& to)
{
    return runs_text(runs) + ", " + problems_text(problems) + " " + span_text(from, to);
}
// A point's count, printed beside it: "5 of 8".
inline std::string of(int64_t right, int64_t total)
{
    // TRANSLATORS: the problems answered right of those asked, beside a chart's point.
    return with_texts(platform::translate_plural("%1$d of %2$d", "%1$d of %2$d", static_cast<unsigned long>(total)),
        { std::to_string(right), std::to_string(total) });
}
// TRANSLATORS: a chart point's count ("5 of 8") and its days.
inline std::string point_title(const std::string& count, const std::string& days)
{
    return with_texts(translate("%1$s right, %2$s"), { count, days });
}
// TRANSLATORS: the title of a kind's chart: "Addition: share right over the days".
inline std::string chart_title(const std::string& kind)
{
    return with_texts(translate("%s: share right over the days"), { kind });
}
inline const char* no_runs(NoRuns why)
{
    switch (why) {
    case NoRuns::NothingRead:
        return translate("There are no runs to show: no report could be read.");
    case NoRuns::NoneHeld:
        return translate("There are no runs to show: the reports hold none yet.");
    case NoRuns::NoneBetween:
        break;
    }
    return translate("There are no runs to show between the days asked for.");
}
// TRANSLATORS: followed by a list of the report files tried; after each
// one that could not be read, why.
inline const char* looked_for() { return translate("Reports looked for:"); }
inline std::string numbrio_writes(const std::string& report)
{
    // TRANSLATORS: the report file that Numbrio adds a block to each time a
    // pupil quits it, when it is missing.
    return with_texts(translate("Numbrio writes its report to %s each time a pupil quits it. "
                                "Open this page again once a pupil has practised."),
        { report });
}
inline std::string days_per_point(int32_t days)
{
    return counted("Each point of the charts stands for the runs of %d day in a row.",
        "Each point of the charts stands for the runs of %d days in a row.", days);
}

} // namespace reportreader::html_words
