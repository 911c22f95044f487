#include "reportreader/DefaultReport.h"

#include "platform/system/FileSystem.h"
#include "platform/system/Profile.h"

namespace reportreader {

namespace {

// The program reads the name whole, however long, as this does.
constexpr size_t REPORT_BUFFER = 150;

} // namespace

std::string default_report()
{
    // A name with a folder in it is taken as it is; the bare name is the
    // settings' own folder's file.
    std::string settings = "numbrio.ini";
    if (platform::file_exists(settings))
        settings = "./" + settings;
    std::string name(REPORT_BUFFER, ' ');
    platform::read_whole_profile_string("ReportFile", "Report", "numbrio.rpt", name, settings);
    return name.substr(0, name.find('\0'));
}

} // namespace reportreader
