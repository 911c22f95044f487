#include "Profile.h"

#include "ProfileFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// Contents: where a name leads; reading a whole file; replacing a file
// atomically; the three calls.

namespace platform {

namespace {

constexpr mode_t FOLDER_MODE = 0755;
constexpr mode_t NEW_FILE_MODE = 0666;
constexpr std::string_view FOLDER_NAME = "numbrio";

// A path and, for a bare name, the folder a write has to make first.
struct ResolvedPath {
    std::string path;
    std::string folder;
};

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string config_home()
{
    // Relative values are not meant to be honoured, so that the current
    // directory never decides where settings go.
    std::string xdg = environment("XDG_CONFIG_HOME");
    if (!xdg.empty() && xdg.front() == '/')
        return xdg;
    std::string home = environment("HOME");
    if (home.empty()) {
        const passwd* user = getpwuid(getuid());
        if (user && user->pw_dir)
            home = user->pw_dir;
    }
    return home.empty() ? "" : home + "/.config";
}

std::optional<ResolvedPath> resolve(std::string_view file)
{
    if (file.empty() || file.find('\0') != std::string_view::npos)
        return std::nullopt;
    if (file.find('/') != std::string_view::npos)
        return ResolvedPath { std::string(file), {} };
    std::string base = config_home();
    if (base.empty())
        return std::nullopt;
    std::string folder = base + "/" + std::string(FOLDER_NAME);
    return ResolvedPath { folder + "/" + std::string(file), folder };
}

bool make_folders(const std::string& folder)
{
    for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
        if (mkdir(folder.substr(0, slash).c_str(), FOLDER_MODE) != 0 && errno != EEXIST)
            return false;
    }
    if (mkdir(folder.c_str(), FOLDER_MODE) != 0 && errno != EEXIST)
        return false;
    struct stat status {};
    return stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// A link is followed so that replacing the file keeps the link in place.
std::string followed_link(const std::string& path)
{
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
        return path;
    char* target = realpath(path.c_str(), nullptr);
    if (!target)
        return path;
    std::string result = target;
    std::free(target);
    return result;
}

struct FileText {
    enum class Status { Read, Missing, Failed };
    Status status = Status::Missing;
    std::string text;
    mode_t mode = 0;
};

FileText read_file(const std::string& path)
{
    // Non-blocking, so that a named pipe in the file's place cannot hang the
    // program; it is turned away as not a regular file.
    int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return { errno == ENOENT ? FileText::Status::Missing : FileText::Status::Failed, {}, 0 };
    FileText result { FileText::Status::Failed, {}, 0 };
    struct stat status {};
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        result.mode = status.st_mode & 07777;
        result.text.reserve(static_cast<size_t>(status.st_size));
        char chunk[65536];
        for (;;) {
            ssize_t count = read(descriptor, chunk, sizeof chunk);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0) {
                result.status = count == 0 ? FileText::Status::Read : FileText::Status::Failed;
                break;
            }
            result.text.append(chunk, static_cast<size_t>(count));
        }
    }
    close(descriptor);
    return result;
}

bool write_all(int descriptor, std::string_view text)
{
    while (!text.empty()) {
        ssize_t count = write(descriptor, text.data(), text.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        text.remove_prefix(static_cast<size_t>(count));
    }
    return true;
}

int create_temporary(const std::string& temporary, mode_t mode)
{
    constexpr int FLAGS = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int descriptor = open(temporary.c_str(), FLAGS, mode);
    // Left over by an earlier process that had our id and died mid-write.
    if (descriptor < 0 && errno == EEXIST && unlink(temporary.c_str()) == 0)
        descriptor = open(temporary.c_str(), FLAGS, mode);
    return descriptor;
}

void sync_folder_of(const std::string& path)
{
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

// Readers see either the old text or the new, never a half-written file, and
// a failure anywhere leaves the old file as it was.
// A folder that takes no new file may still hold a settings file that may be
// written: then the file is rewritten where it is. That is not atomic, so a
// failed write puts the old text back rather than leave a cut file.
bool rewrite_in_place(const std::string& path, std::string_view text, std::string_view old_text)
{
    int descriptor = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    bool written = write_all(descriptor, text) && fsync(descriptor) == 0;
    if (!written && ftruncate(descriptor, 0) == 0 && lseek(descriptor, 0, SEEK_SET) == 0)
        write_all(descriptor, old_text);
    return close(descriptor) == 0 && written;
}

bool replace_file(const std::string& path, std::string_view text, std::optional<mode_t> old_mode,
    std::string_view old_text)
{
    std::string temporary = path + ".tmp-" + std::to_string(getpid());
    int descriptor = create_temporary(temporary, old_mode.value_or(NEW_FILE_MODE));
    if (descriptor < 0)
        return old_mode && (errno == EACCES || errno == EPERM) && rewrite_in_place(path, text, old_text);
    bool written = write_all(descriptor, text) && fsync(descriptor) == 0
        && (!old_mode || fchmod(descriptor, *old_mode) == 0);
    written = close(descriptor) == 0 && written;
    if (!written || rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    sync_folder_of(path);
    return true;
}

std::optional<std::string> read_value(std::string_view section, std::string_view key, std::string_view file)
{
    if (!ProfileFile::is_valid_section_name(section) || !ProfileFile::is_valid_key_name(key))
        return std::nullopt;
    std::optional<ResolvedPath> resolved = resolve(file);
    if (!resolved)
        return std::nullopt;
    FileText file_text = read_file(resolved->path);
    if (file_text.status != FileText::Status::Read)
        return std::nullopt;
    ProfileFile profile(std::move(file_text.text));
    std::optional<std::string_view> value = profile.value(section, key);
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

uint16_t parse_integer(std::string_view text)
{
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        ++at;
    // Accumulation stops once the number is past every limit, so that any
    // run of digits is safe from overflow.
    int64_t number = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        if (number <= 65535)
            number = number * 10 + (text[at] - '0');
    }
    if (negative)
        number = -number;
    number = std::clamp<int64_t>(number, -32768, 65535);
    return static_cast<uint16_t>(number);
}

} // namespace

std::string profile_path(std::string_view file)
{
    std::optional<ResolvedPath> resolved = resolve(file);
    return resolved ? resolved->path : "";
}

uint16_t GetPrivateProfileInt(std::string_view section, std::string_view key, int default_value, std::string_view file)
{
    std::optional<std::string> value = read_value(section, key, file);
    return value ? parse_integer(*value) : static_cast<uint16_t>(default_value);
}

int GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view default_value, char* buffer,
    int buffer_size, std::string_view file)
{
    if (!buffer || buffer_size <= 0)
        return 0;
    std::optional<std::string> value = read_value(section, key, file);
    std::string_view text = value ? std::string_view(*value) : default_value;
    // The caller sees a C string, so a NUL in the file ends the value there.
    text = text.substr(0, text.find('\0'));
    size_t count = std::min(text.size(), static_cast<size_t>(buffer_size - 1));
    std::memmove(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value, std::string_view file)
{
    if (!ProfileFile::is_valid_section_name(section) || !ProfileFile::is_valid_key_name(key)
        || !ProfileFile::is_valid_value(value))
        return false;
    std::optional<ResolvedPath> resolved = resolve(file);
    if (!resolved || (!resolved->folder.empty() && !make_folders(resolved->folder)))
        return false;
    std::string path = followed_link(resolved->path);
    FileText old_file = read_file(path);
    if (old_file.status == FileText::Status::Failed)
        return false;
    ProfileFile profile(old_file.text);
    if (!profile.set_value(section, key, value))
        return true;
    std::optional<mode_t> old_mode;
    if (old_file.status == FileText::Status::Read)
        old_mode = old_file.mode;
    return replace_file(path, profile.text(), old_mode, old_file.text);
}

} // namespace platform
