#pragma once

#include <string>

namespace reportreader {

// The report that Numbrio appends to, found as Numbrio finds it: the Report
// key of the ReportFile section of numbrio.ini (the one in the current
// directory when there is one, else the one in the settings' own folder),
// or numbrio.rpt when neither names one.
std::string default_report();

} // namespace reportreader
