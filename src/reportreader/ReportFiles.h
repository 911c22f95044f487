#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

// The files numbrio-report reads: reports, which are regular files or
// standard input ("-"), never a device, a pipe by name or a folder, which
// could run without end or wait for ever.
namespace reportreader {

// An open descriptor, or nothing with why set to the reason to show.
std::optional<int> open_report(const std::string& name, std::string& why);
void close_report(const std::string& name, int descriptor);

// The file a name leads to, through any links; standard input for "-".
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};
std::optional<FileIdentity> identity_of(const std::string& name);

// A pupil is named by the report: its folder's name when the file is the
// program's own numbrio.rpt (each pupil's folder holds one), otherwise the
// file's name without its extension.
std::string pupil_name_of(const std::string& report);

} // namespace reportreader
