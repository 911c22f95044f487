#include "reportreader/Formats.h"

#include "platform/system/Catalogue.h"

namespace reportreader {

void PassedOver::add(const Damage& damaged)
{
    if (damage.size() < MOST_DAMAGE_NOTED)
        damage.push_back(damaged);
    else
        ++more_damage;
}

void PassedOver::add_later(const Run& run)
{
    if (later_runs == 0 || run.when.key() > latest.key())
        latest = run.when;
    ++later_runs;
}

const char* passed_over_heading()
{
    // TRANSLATORS: the heading of what the reports hold that the progress does not count.
    return platform::translate("Passed over");
}

std::string later_runs_line(const PassedOver& passed, bool terminal)
{
    std::string file = terminal ? terminal_safe(passed.file) : passed.file;
    // TRANSLATORS: a report file, a count of runs and the latest of their dates.
    const char* text = platform::translate_plural(
        "%1$s: %2$s run dated after today (%3$s) is set apart; the clock of the computer it ran on may be wrong",
        "%1$s: %2$s runs dated after today (the last on %3$s) are set apart; the clock of the computer they ran "
        "on may be wrong",
        passed.later_runs);
    return platform::with_texts(text, { file, std::to_string(passed.later_runs), day_text(passed.latest) });
}

std::vector<std::string> passed_over_lines(const ClassReport& report, bool terminal)
{
    std::vector<std::string> lines;
    for (const PassedOver& passed : report.passed_over) {
        std::string file = terminal ? terminal_safe(passed.file) : passed.file;
        for (const Damage& damage : passed.damage)
            // TRANSLATORS: a report file, the line a damaged block begins on, and what is wrong with it.
            lines.push_back(platform::with_texts(platform::translate("%1$s, line %2$s: %3$s; block skipped"),
                { file, std::to_string(damage.line), platform::translate(damage.reason.c_str()) }));
        if (passed.more_damage > 0)
            lines.push_back(platform::with_texts(platform::translate_plural("%1$s: %2$s more damaged block skipped",
                                                     "%1$s: %2$s more damaged blocks skipped", passed.more_damage),
                { file, std::to_string(passed.more_damage) }));
        if (passed.later_runs > 0)
            lines.push_back(later_runs_line(passed, terminal));
    }
    return lines;
}

} // namespace reportreader
