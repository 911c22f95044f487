#pragma once

#include "reportreader/ReportBlocks.h"

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// What one pupil's runs say, gathered as the runs are read: how each kind
// began, where it stands, the points of its chart and the facts that keep
// being missed. What it keeps grows with the days and the facts, not with
// the runs.
namespace reportreader {

// Whole percent, halves rounded up; nothing when nothing was answered.
std::optional<int> percent(const Tally& tally);

struct Moment {
    DateTime when;
    Tally tally;
};

struct KindProgress {
    Tally all;
    size_t runs_asked = 0;
    std::optional<Moment> first;  // the earliest run that asked this kind
    std::optional<Moment> latest; // the latest; of runs of one moment, the one read last
};

// A fact missed: a problem, and for addition and multiplication its
// turned-around twin too (7 x 8 and 8 x 7 are one fact).
struct MissedFact {
    Miss problem;               // the smaller number first where the twin counts as one
    bool turned_around = false; // missed in the other order too
    uint32_t count = 0;
    DateTime latest;
    // The answers given and how often, most often first once ranked.
    std::vector<std::pair<int32_t, uint32_t>> answers;
};

// A point of a chart: the runs of one day, or of a few days in a row when
// a pupil practised on more days than a chart shows points.
struct ChartPoint {
    int32_t first_day = 0; // day numbers, as DateTime::day_number()
    int32_t last_day = 0;
    std::array<Tally, KIND_COUNT> tallies;
};

// A run as a row of the spreadsheet output.
struct RunRow {
    DateTime when;
    uint32_t file = 0;
    std::array<std::pair<int32_t, int32_t>, KIND_COUNT> right_of_total;
};

class Pupil {
public:
    static constexpr size_t MOST_CHART_POINTS = 16;

    explicit Pupil(std::string name, bool keep_rows = false);

    void add(const Run& run, uint32_t file);

    const std::string& name() const { return m_name; }
    const std::vector<uint32_t>& files() const { return m_files; }
    size_t runs() const { return m_runs; }
    const Tally& problems() const { return m_problems; }
    const std::optional<DateTime>& first_run() const { return m_first_run; }
    const std::optional<DateTime>& last_run() const { return m_last_run; }
    const KindProgress& kind(size_t kind) const { return m_kinds[kind]; }
    // Of every kind, most often first; of facts missed as often, the one
    // missed last first.
    std::vector<MissedFact> most_missed(size_t keep) const;
    std::vector<ChartPoint> chart_points() const; // in the order of their days
    int32_t days_per_point() const { return m_days_per_point; }
    // Every run in the order of its date, when kept.
    const std::vector<RunRow>& rows() const;

private:
    void add_to_chart(const Run& run);
    void add_misses(const Run& run);

    std::string m_name;
    std::vector<uint32_t> m_files;
    size_t m_runs = 0;
    Tally m_problems;
    std::optional<DateTime> m_first_run;
    std::optional<DateTime> m_last_run;
    std::array<KindProgress, KIND_COUNT> m_kinds;
    std::array<std::unordered_map<uint64_t, MissedFact>, KIND_COUNT> m_missed;
    std::map<int32_t, ChartPoint> m_points; // by day number over days per point
    int32_t m_days_per_point = 1;
    bool m_keep_rows;
    mutable std::vector<RunRow> m_rows; // put in order when asked for
};

} // namespace reportreader
