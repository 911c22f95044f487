/*
 * Opens the report files, tells which file a name leads to, and turns report names into texts to
 * show. The name "-" stands for standard input throughout, so open_report and close_report must be
 * given the same name: that is how standard input stays open after use. Failures come back as an
 * empty optional, or for full_name as the name unchanged. pupil_name_of works on the text of the
 * name and asks the file system only when the folder is written as "." or "..".
 */
#include "reportreader/ReportFiles.h"

#include "platform/system/Catalogue.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace reportreader {

namespace {

// Slashes at the end are dropped first, so "a/ann//" gives "ann"; "/" gives an empty string.
std::string last_part(const std::string& path)
{
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    size_t slash = trimmed.rfind('/');
    return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

std::string folder_of(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

std::optional<int> open_report(const std::string& name, ReadFailure& failure)
{
    if (name == "-")
        return STDIN_FILENO;
    // Not waiting for a writer: a pipe by name is refused below, not waited on.
    int descriptor = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        int error = errno;
        failure = { std::strerror(error), error == ENOENT || error == ENOTDIR };
        return std::nullopt;
    }
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        // After a failed fstat the zeroed status is no folder, so the reason falls to "not a
        // regular file".
        failure.why = S_ISDIR(status.st_mode) ? std::strerror(EISDIR) : platform::translate("not a regular file");
        close(descriptor);
        return std::nullopt;
    }
    // Non-blocking mode was wanted for the open alone; the reads that follow should block as
    // usual.
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return descriptor;
}

void close_report(const std::string& name, int descriptor)
{
    if (name != "-")
        close(descriptor);
}

std::optional<FileIdentity> identity_of(const std::string& name)
{
    if (name == "-")
        return identity_of(STDIN_FILENO);
    struct stat status {};
    if (stat(name.c_str(), &status) != 0)
        return std::nullopt;
    return FileIdentity { status.st_dev, status.st_ino };
}

std::optional<FileIdentity> identity_of(int descriptor)
{
    struct stat status {};
    if (fstat(descriptor, &status) != 0)
        return std::nullopt;
    return FileIdentity { status.st_dev, status.st_ino };
}

std::string full_name(const std::string& name)
{
    if (name.empty() || name[0] == '/' || name == "-")
        return name;
    char here[PATH_MAX];
    if (!getcwd(here, sizeof here))
        return name;
    std::string relative = name;
    // Each turn drops one "./" with any further slashes, so ".//./a.rpt" becomes "a.rpt"; "../" is
    // kept.
    while (relative.rfind("./", 0) == 0)
        relative.erase(0, relative.find_first_not_of('/', 1));
    std::string folder = here;
    return (folder == "/" ? "" : folder) + "/" + relative;
}

std::string pupil_name_of(const std::string& report)
{
    if (report == "-")
        return "-";
    std::string file = last_part(report);
    if (file == "numbrio.rpt") {
        std::string folder = last_part(folder_of(report));
        // These say where the folder is, not what it is called, so its real path supplies the
        // name. If that can't be resolved, the dots stay as the name.
        if (folder == "." || folder == "..") {
            char resolved[PATH_MAX];
            if (realpath(folder_of(report).c_str(), resolved))
                folder = last_part(resolved);
        }
        if (!folder.empty() && folder != "/")
            return folder;
    }
    size_t dot = file.rfind('.');
    // A dot in front is part of the name, not the start of an extension: ".rpt" stays whole, while
    // "ann.2.rpt" gives "ann.2".
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

} // namespace reportreader
