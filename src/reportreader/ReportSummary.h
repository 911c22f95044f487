#pragma once

#include "reportreader/ReportBlocks.h"

#include <optional>
#include <string>
#include <vector>

// What a set of runs says about each kind of problem: how it began, where
// it stands, and which problems keep being missed.
namespace reportreader {

// Whole percent, halves rounded up; nothing when nothing was answered.
std::optional<int> percent(const Tally& tally);

// The run's four kinds together.
Tally run_total(const Run& run);

struct MissedProblem {
    std::string problem; // 8-bit text, as in the report
    uint32_t count = 0;
};

struct KindSummary {
    Tally all;                         // every run together
    std::optional<size_t> first_run;   // the first and the latest run that asked this kind
    std::optional<size_t> latest_run;
    size_t runs_asked = 0;
    std::vector<MissedProblem> most_missed; // most often first, then by the problem's text
};

struct Summary {
    std::array<KindSummary, KIND_COUNT> kinds;
};

// Keeps up to `keep` problems per kind in most_missed.
Summary summarize(const ReportSet& set, size_t keep);

} // namespace reportreader
