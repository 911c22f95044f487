#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

// The files numbrio-report reads: reports, which are regular files or
// standard input ("-"), never a device, a pipe by name or a folder, which
// could run without end or wait for ever.
namespace reportreader {

// Why a report could not be read.
struct ReadFailure {
    std::string why;      // the reason to show
    bool missing = false; // no file by that name, as before a pupil's first drill
};
// An open descriptor, or nothing with failure set.
std::optional<int> open_report(const std::string& name, ReadFailure& failure);
void close_report(const std::string& name, int descriptor);

// The file a name leads to, through any links; standard input for "-".
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};
std::optional<FileIdentity> identity_of(const std::string& name);
std::optional<FileIdentity> identity_of(int descriptor);

// The name with the current directory before it when it has no folder of
// its own from the root, for a reader who never saw the command line.
std::string full_name(const std::string& name);

// A pupil is named by the report: its folder's name when the file is the
// program's own numbrio.rpt (each pupil's folder holds one), otherwise the
// file's name without its extension.
std::string pupil_name_of(const std::string& report);

} // namespace reportreader
