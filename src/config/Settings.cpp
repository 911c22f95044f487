#include "config/Settings.h"
#include "platform/Api.h"
#include "services/Services.h"
#include "shared/NotSaved.h"
#include "shared/Settings.h"

#include <algorithm>
#include <climits>
#include <unistd.h>

std::string X_CURRENTPATH;
std::string X_MMV;

namespace {

constexpr int REPORT_BUFFER = 150;

std::string current_directory()
{
    std::string path(PATH_MAX, '\0');
    if (!getcwd(path.data(), path.size()))
        UI_FATALERROR(59);
    // Cuts the buffer at getcwd's terminator, so that text appended later follows the path
    // directly.
    path.resize(path.find('\0'));
    return path;
}

// The cast to 16 signed bits brings negative bounds back from their unsigned form: 65531 becomes
// -5.
int16_t read_bound(const char* key, int default_value)
{
    return static_cast<int16_t>(platform::GetPrivateProfileInt(X_MMV, key, default_value, X_INIFILE));
}

// Every answer, and every wrong choice up to 9 away from it, must fit in
// 16 bits: these are the largest bounds for which it does.
void limit_for_16_bits(int16_t& minimum, int16_t& maximum, int16_t limit)
{
    // Both ends are clamped to the same interval, so a pair already in order stays in order.
    minimum = std::clamp<int16_t>(minimum, static_cast<int16_t>(-limit), limit);
    maximum = std::clamp<int16_t>(maximum, static_cast<int16_t>(-limit), limit);
}

void put_in_order(int16_t& minimum, int16_t& maximum)
{
    if (maximum < minimum)
        std::swap(minimum, maximum);
}

bool write_number(const char* section, const char* key, int16_t value)
{
    return platform::WritePrivateProfileString(section, key, std::to_string(value), X_INIFILE);
}

} // namespace

void P_LOADSETTINGS()
{
    X_INIFILE = "numbrio.ini";
    if (platform::file_exists(X_INIFILE)) {
        X_CURRENTPATH = current_directory();
        if (X_CURRENTPATH.back() == '/')
            X_INIFILE = X_CURRENTPATH + X_INIFILE;
        else
            X_INIFILE = X_CURRENTPATH + "/" + X_INIFILE;
    }
    X_MMV = "MinMaxValues";
    // The ten reads answer from one reading of the file, whatever its size.
    platform::ProfileBatch settings_file(X_INIFILE);
    W_ADDMIN = read_bound("AddMin", 0);
    W_ADDMAX = read_bound("AddMax", 20);
    W_SUBMIN = read_bound("SubMin", 0);
    W_SUBMAX = read_bound("SubMax", 20);
    W_MULMIN = read_bound("MulMin", 0);
    W_MULMAX = read_bound("MulMax", 10);
    W_DIVMIN = read_bound("DivMin", 0);
    W_DIVMAX = read_bound("DivMax", 10);
    uint16_t type = platform::GetPrivateProfileInt("Operations", "Type", 15, X_INIFILE);
    W_TYPE = static_cast<int16_t>(std::max<uint16_t>(std::min<uint16_t>(type, 15), 1));
    // A longer name is read whole, never cut: on a school's share paths of
    // more than 149 characters are ordinary, and a cut one names another file.
    X_REPORT.assign(REPORT_BUFFER, ' ');
    platform::read_whole_profile_string("ReportFile", "Report", "numbrio.rpt", X_REPORT, X_INIFILE);
    P_CHECKRANGES();
}

void P_CHECKRANGES()
{
    put_in_order(W_ADDMIN, W_ADDMAX);
    put_in_order(W_SUBMIN, W_SUBMAX);
    put_in_order(W_MULMIN, W_MULMAX);
    put_in_order(W_DIVMIN, W_DIVMAX);
    // Two bounds of 16379 add up to 32758, and 9 more is exactly 32767.
    limit_for_16_bits(W_ADDMIN, W_ADDMAX, 16379);
    limit_for_16_bits(W_SUBMIN, W_SUBMAX, 16379);
    // 180 * 180 + 9 = 32409 fits, while 181 * 181 + 9 = 32770 would not.
    limit_for_16_bits(W_MULMIN, W_MULMAX, 180);
    limit_for_16_bits(W_DIVMIN, W_DIVMAX, 181);
    // Above 7 means the division bit is set. Without a positive maximum division is switched off:
    // 12 becomes 4, and 8 alone becomes 0 and then 1, so that addition remains.
    if (W_TYPE > 7 && W_DIVMAX <= 0) {
        W_TYPE = static_cast<int16_t>(W_TYPE - 8);
        if (W_TYPE == 0)
            W_TYPE = 1;
    }
}

void P_SAVESETTINGS()
{
    // The nine writes reach the disk together, in one replacement of the
    // file: either every key is new or the file is as it was.
    platform::ProfileBatch settings_file(X_INIFILE);
    write_number(X_MMV.c_str(), "AddMin", W_ADDMIN);
    write_number(X_MMV.c_str(), "AddMax", W_ADDMAX);
    write_number(X_MMV.c_str(), "SubMin", W_SUBMIN);
    write_number(X_MMV.c_str(), "SubMax", W_SUBMAX);
    write_number(X_MMV.c_str(), "MulMin", W_MULMIN);
    write_number(X_MMV.c_str(), "MulMax", W_MULMAX);
    write_number(X_MMV.c_str(), "DivMin", W_DIVMIN);
    write_number(X_MMV.c_str(), "DivMax", W_DIVMAX);
    write_number("Operations", "Type", W_TYPE);
    if (!settings_file.commit())
        P_SAYNOTSAVED(settings_file.failure());
}
