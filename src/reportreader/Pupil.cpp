/*
 * Gathers the runs of one pupil into totals, first and latest results, chart points and missed
 * facts. Pupil::add is the single way in and updates all of these for each run, which may come in
 * any order of date. The reading methods then copy out what was gathered, except that rows sorts
 * the kept rows in place when asked.
 */
#include "reportreader/Pupil.h"

#include <algorithm>
#include <tuple>

namespace reportreader {

namespace {

// Rounds down below zero too, for a divisor above zero: -1 by 2 gives -1, where plain division
// gives 0 and would put day -1 in one point with days 0 and 1.
int32_t floor_div(int32_t value, int32_t divisor)
{
    return value / divisor - (value % divisor < 0 ? 1 : 0);
}

bool has_twin(uint8_t kind) { return kind == 0 || kind == 2; }

// One key for a fact and its twin.
uint64_t fact_key(const Miss& miss)
{
    int32_t first = miss.first, second = miss.second;
    if (has_twin(miss.kind) && second < first)
        std::swap(first, second);
    // The unsigned casts keep a negative second number from spreading its sign bits over the upper
    // half. The kind is left out because m_missed has a map for each kind.
    return uint64_t { static_cast<uint32_t>(first) } << 32 | static_cast<uint32_t>(second);
}

} // namespace

std::optional<int> percent(const Tally& tally)
{
    if (tally.total <= 0)
        return std::nullopt;
    // Adding half the divisor rounds in whole numbers: 5 of 8 gives (1000 + 8) / 16 = 63.
    return static_cast<int>((200 * tally.right + tally.total) / (2 * tally.total));
}

Pupil::Pupil(std::string name, bool keep_rows)
    : m_name(std::move(name))
    , m_keep_rows(keep_rows)
{
}

void Pupil::add(const Run& run, uint32_t file)
{
    if (std::find(m_files.begin(), m_files.end(), file) == m_files.end())
        m_files.push_back(file);
    ++m_runs;
    m_problems.add(run_total(run));
    // Of runs of one moment, the first read is the first and the last read the latest.
    if (!m_first_run || run.when.key() < m_first_run->key())
        m_first_run = run.when;
    if (!m_last_run || run.when.key() >= m_last_run->key())
        m_last_run = run.when;
    for (size_t kind = 0; kind < KIND_COUNT; ++kind) {
        const Tally& tally = run.tallies[kind];
        KindProgress& progress = m_kinds[kind];
        progress.all.add(tally);
        // A run that did not ask this kind must not become its first or latest moment, which would
        // then have no share to show.
        if (tally.total == 0)
            continue;
        ++progress.runs_asked;
        if (!progress.first || run.when.key() < progress.first->when.key())
            progress.first = Moment { run.when, tally };
        if (!progress.latest || run.when.key() >= progress.latest->when.key())
            progress.latest = Moment { run.when, tally };
    }
    add_to_chart(run);
    add_misses(run);
    if (m_keep_rows) {
        RunRow row { run.when, file, {} };
        for (size_t kind = 0; kind < KIND_COUNT; ++kind)
            row.right_of_total[kind] = { static_cast<int32_t>(run.tallies[kind].right),
                static_cast<int32_t>(run.tallies[kind].total) };
        m_rows.push_back(row);
    }
}

// A point per day; when the days outnumber the points a chart shows, each
// point takes twice as many days, which keeps them in step with the calendar
// whatever the order the runs come in.
void Pupil::add_to_chart(const Run& run)
{
    int32_t day = run.when.day_number();
    auto [point, made] = m_points.try_emplace(floor_div(day, m_days_per_point));
    if (made)
        point->second.first_day = point->second.last_day = day;
    point->second.first_day = std::min(point->second.first_day, day);
    point->second.last_day = std::max(point->second.last_day, day);
    for (size_t kind = 0; kind < KIND_COUNT; ++kind)
        point->second.tallies[kind].add(run.tallies[kind]);
    // One doubling may not be enough. Days 0, 4, 8 and so on to 64 make 17 points, still 17 at
    // widths 2 and 4, and 9 at width 8.
    while (m_points.size() > MOST_CHART_POINTS) {
        m_days_per_point *= 2;
        std::map<int32_t, ChartPoint> wider;
        for (const auto& [key, old] : m_points) {
            // Any day of the old point would give the same new key, because doubling the width
            // joins whole neighbouring points and never splits one.
            auto [into, fresh] = wider.try_emplace(floor_div(old.first_day, m_days_per_point), old);
            if (fresh)
                continue;
            into->second.first_day = std::min(into->second.first_day, old.first_day);
            into->second.last_day = std::max(into->second.last_day, old.last_day);
            for (size_t kind = 0; kind < KIND_COUNT; ++kind)
                into->second.tallies[kind].add(old.tallies[kind]);
        }
        m_points = std::move(wider);
    }
}

void Pupil::add_misses(const Run& run)
{
    for (const Miss& miss : run.misses) {
        auto [entry, made] = m_missed[miss.kind].try_emplace(fact_key(miss));
        MissedFact& fact = entry->second;
        if (made)
            fact.problem = miss;
        else if (miss.first != fact.problem.first)
            fact.turned_around = true;
        ++fact.count;
        if (made || run.when.key() >= fact.latest.key())
            fact.latest = run.when;
        auto answer = std::find_if(fact.answers.begin(), fact.answers.end(),
            [&](const auto& given) { return given.first == miss.given; });
        if (answer == fact.answers.end())
            fact.answers.push_back({ miss.given, 1 });
        else
            ++answer->second;
    }
}

std::vector<MissedFact> Pupil::most_missed(size_t keep) const
{
    std::vector<MissedFact> facts;
    for (const auto& kind : m_missed)
        for (const auto& [key, fact] : kind)
            facts.push_back(fact);
    // The last comparison settles full ties, so the result does not depend on the unordered maps'
    // iteration order.
    auto before = [](const MissedFact& a, const MissedFact& b) {
        if (a.count != b.count)
            return a.count > b.count;
        if (a.latest.key() != b.latest.key())
            return a.latest.key() > b.latest.key();
        return std::tuple(a.problem.kind, a.problem.first, a.problem.second)
            < std::tuple(b.problem.kind, b.problem.first, b.problem.second);
    };
    size_t kept = std::min(keep, facts.size());
    std::partial_sort(facts.begin(), facts.begin() + static_cast<std::ptrdiff_t>(kept), facts.end(), before);
    facts.resize(kept);
    // Only the facts that are kept have their answers ranked; equally frequent answers go from
    // small to large.
    for (MissedFact& fact : facts)
        std::sort(fact.answers.begin(), fact.answers.end(),
            [](const auto& a, const auto& b) { return a.second != b.second ? a.second > b.second : a.first < b.first; });
    return facts;
}

std::vector<ChartPoint> Pupil::chart_points() const
{
    std::vector<ChartPoint> points;
    points.reserve(m_points.size());
    for (const auto& [key, point] : m_points)
        points.push_back(point);
    return points;
}

const std::vector<RunRow>& Pupil::rows() const
{
    // A report is written in date order, so one file's runs seldom need sorting.
    auto earlier = [](const RunRow& a, const RunRow& b) { return a.when.key() < b.when.key(); };
    // The stable sort leaves runs of one moment in the order they were read. Sorting inside a
    // const method is possible because m_rows is mutable, and a later add may call for it again.
    if (!std::is_sorted(m_rows.begin(), m_rows.end(), earlier))
        std::stable_sort(m_rows.begin(), m_rows.end(), earlier);
    return m_rows;
}

} // namespace reportreader
