#include "platform/Api.h"
#include "practice/Choices.h"
#include "practice/MissedBefore.h"
#include "practice/Review.h"
#include "services/Services.h"
#include "shared/Settings.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <vector>

namespace {

// A problem missed in this drill, and the number of the problem it is to be asked as.
struct Return {
    Fact fact;
    int due;
};

int s_posed = 0;              // the number of the problem being chosen
std::vector<Return> s_returns;
std::deque<Fact> s_family;
bool s_recalled_read = false;
std::vector<Fact> s_recalled; // missed in drills before, the longest waiting first
int s_recalled_asked = 0;
std::string s_run_start;      // "YYYY-MM-DD HH:MM:SS": the drill's lines of the answer log start here

constexpr int FEWEST_BETWEEN = 2;
constexpr int MOST_BETWEEN = 4;
// At most one problem in this many is one missed in drills before.
constexpr int RECALLED_EVERY = 4;

bool asked(const Fact& fact)
{
    return (W_TYPE & fact.kind) != 0;
}

void pose(const Fact& fact, int16_t& kind, int16_t& first, int16_t& second)
{
    kind = fact.kind;
    first = fact.first;
    second = fact.second;
}

bool take_return(Fact& fact)
{
    auto next = s_returns.end();
    for (auto entry = s_returns.begin(); entry != s_returns.end(); ++entry)
        if (entry->due <= s_posed && asked(entry->fact) && (next == s_returns.end() || entry->due < next->due))
            next = entry;
    if (next == s_returns.end())
        return false;
    fact = next->fact;
    s_returns.erase(next);
    return true;
}

bool take_recalled(Fact& fact)
{
    if (s_recalled_asked >= s_posed / RECALLED_EVERY)
        return false;
    // Read only now, when the first of them could be asked, so that the
    // start never waits for a long answer log.
    if (!s_recalled_read) {
        s_recalled = P_MISSEDBEFORE(P_REPORTNAME(), s_run_start);
        s_recalled_read = true;
    }
    auto next = std::find_if(s_recalled.begin(), s_recalled.end(), asked);
    if (next == s_recalled.end())
        return false;
    fact = *next;
    s_recalled.erase(next);
    ++s_recalled_asked;
    return true;
}

bool take_family_member(Fact& fact)
{
    while (!s_family.empty()) {
        fact = s_family.front();
        s_family.pop_front();
        if (asked(fact))
            return true;
    }
    return false;
}

bool slot_taken(int due)
{
    return std::any_of(s_returns.begin(), s_returns.end(), [due](const Return& entry) { return entry.due == due; });
}

// After between others, each slot at most once: another miss that already
// holds the slot drawn moves this one on to the next free one of the
// range, and only when all are taken past it.
int due_after(int between)
{
    for (int step = 0; step <= MOST_BETWEEN - FEWEST_BETWEEN; ++step) {
        int others = FEWEST_BETWEEN + (between - FEWEST_BETWEEN + step) % (MOST_BETWEEN - FEWEST_BETWEEN + 1);
        if (!slot_taken(s_posed + others + 1))
            return s_posed + others + 1;
    }
    int due = s_posed + MOST_BETWEEN + 2;
    while (slot_taken(due))
        ++due;
    return due;
}

std::string now_stamp()
{
    std::tm now = platform::local_time();
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d", now.tm_year + 1900, now.tm_mon + 1,
        now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec);
    return stamp;
}

} // namespace

void P_STARTREVIEW()
{
    s_posed = 0;
    s_returns.clear();
    s_family.clear();
    s_recalled_read = false;
    s_recalled.clear();
    s_recalled_asked = 0;
    s_run_start = now_stamp();
}

bool P_POSEPRACTICE(int16_t& kind, int16_t& first, int16_t& second)
{
    ++s_posed;
    if (!W_FAMILIES)
        s_family.clear();
    Fact fact;
    bool posed = (W_REVIEW && (take_return(fact) || take_recalled(fact))) || (W_FAMILIES && take_family_member(fact));
    if (posed)
        pose(fact, kind, first, second);
    return posed;
}

void P_FAMILYFOLLOWS(int16_t kind, int16_t first, int16_t second)
{
    if (!W_FAMILIES)
        return;
    // The triple a, b, c of a + b = c or a x b = c.
    int16_t a = first;
    int16_t b = second;
    int16_t c = 0;
    if (kind == 1 || kind == 4) {
        c = static_cast<int16_t>(kind == 1 ? a + b : a * b);
    } else {
        c = first;
        a = static_cast<int16_t>(kind == 2 ? c - b : c / b);
    }
    bool sums = kind == 1 || kind == 2;
    int16_t joined = sums ? 1 : 4;
    int16_t undone = sums ? 2 : 8;
    const Fact members[4] = { { joined, a, b }, { joined, b, a }, { undone, c, b }, { undone, c, a } };
    const Fact drawn { kind, first, second };
    s_family.clear();
    for (const Fact& member : members) {
        bool divides_by_zero = member.kind == 8 && member.second == 0;
        bool again = member == drawn || std::find(s_family.begin(), s_family.end(), member) != s_family.end();
        if (!divides_by_zero && !again)
            s_family.push_back(member);
    }
}

void P_PRACTICEANSWERED(int16_t kind, int16_t first, int16_t second, bool right)
{
    const Fact fact { kind, first, second };
    // Asked today, the fact waits no longer among those of the drills before:
    // the answer log has today's answer for the drills to come.
    s_recalled.erase(std::remove(s_recalled.begin(), s_recalled.end(), fact), s_recalled.end());
    s_returns.erase(std::remove_if(s_returns.begin(), s_returns.end(),
                        [&fact](const Return& entry) { return entry.fact == fact; }),
        s_returns.end());
    if (right || !W_REVIEW)
        return;
    int between = FEWEST_BETWEEN + UI_RANDOM(MOST_BETWEEN - FEWEST_BETWEEN + 1);
    s_returns.push_back({ fact, due_after(between) });
}
