/*
 * Adds up the tallies of a set of runs for each kind of problem and counts how often each problem
 * was missed. summarize() goes through the runs once, in their order, noting the first and latest
 * that asked each kind, then lets most_often() pick from the counts. Runs are referred to by their
 * index in the set, so a summary is of use only beside the set it came from.
 */
#include "reportreader/ReportSummary.h"

#include <algorithm>
#include <unordered_map>

namespace reportreader {

std::optional<int> percent(const Tally& tally)
{
    if (tally.total <= 0)
        return std::nullopt;
    // Adding half the divisor before dividing rounds halves up in whole numbers: 1 right of 8 is
    // (200 + 8) / 16 = 13, for 12.5.
    return static_cast<int>((200 * tally.right + tally.total) / (2 * tally.total));
}

Tally run_total(const Run& run)
{
    Tally total;
    for (const Tally& tally : run.tallies) {
        total.total += tally.total;
        total.right += tally.right;
    }
    return total;
}

namespace {

std::vector<MissedProblem> most_often(const std::unordered_map<std::string, uint32_t>& counts, size_t keep)
{
    std::vector<MissedProblem> problems;
    problems.reserve(counts.size());
    for (const auto& [problem, count] : counts)
        problems.push_back({ problem, count });
    auto before = [](const MissedProblem& a, const MissedProblem& b) {
        // Equal counts are ordered by text, as the map's own order is arbitrary and would make the
        // list vary.
        return a.count != b.count ? a.count > b.count : a.problem < b.problem;
    };
    size_t kept = std::min(keep, problems.size());
    std::partial_sort(problems.begin(), problems.begin() + static_cast<std::ptrdiff_t>(kept), problems.end(), before);
    problems.resize(kept);
    return problems;
}

} // namespace

Summary summarize(const ReportSet& set, size_t keep)
{
    Summary summary;
    std::array<std::unordered_map<std::string, uint32_t>, KIND_COUNT> missed;
    for (size_t index = 0; index < set.runs.size(); ++index) {
        const Run& run = set.runs[index];
        for (size_t kind = 0; kind < KIND_COUNT; ++kind) {
            const Tally& tally = run.tallies[kind];
            KindSummary& into = summary.kinds[kind];
            into.all.total += tally.total;
            into.all.right += tally.right;
            // A run that didn't ask this kind must not become its first or latest run.
            if (tally.total == 0)
                continue;
            ++into.runs_asked;
            if (!into.first_run)
                into.first_run = index;
            into.latest_run = index;
        }
        // The runs share one list of misses, each owning a stretch of it: first_miss 5 with
        // miss_count 3 covers 5, 6 and 7. The kind of a miss is used as an index, so it must be
        // below KIND_COUNT.
        for (uint32_t miss = run.first_miss; miss < run.first_miss + run.miss_count; ++miss)
            ++missed[set.misses[miss].kind][set.misses[miss].problem];
    }
    for (size_t kind = 0; kind < KIND_COUNT; ++kind)
        summary.kinds[kind].most_missed = most_often(missed[kind], keep);
    return summary;
}

} // namespace reportreader
