#pragma once

#include "practice/Fact.h"

#include <istream>
#include <string>
#include <vector>

// What the drills before left to practise: the problems missed in the
// recent runs and not answered right on two different days since, the one
// missed longest ago first. Read from the answer log beside the report (the
// report's name without its extension, then "-answers.csv"), or, where
// there is none, from the report's lists of missed problems, which know no
// right answers: there a problem is done once two later runs, on two
// different days, did not miss it. Lines of the answer log dated at or
// after run_start ("YYYY-MM-DD HH:MM:SS") are this drill's and are left out.
std::vector<Fact> P_MISSEDBEFORE(const std::string& report, const std::string& run_start);

// The same from what was read of an answer log (log) or of a report.
std::vector<Fact> P_MISSEDIN(std::istream& bytes, bool log, const std::string& run_start);

// The answer log that belongs to the report of that name.
std::string P_ANSWERLOGNAME(const std::string& report);
