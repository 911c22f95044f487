#include "Profile.h"

#include "FileOps.h"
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
// atomically; the file held by a batch; the three calls.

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

// What a file was when it was read: its mode, owner and group are what its
// replacement has to keep.
struct FileText {
    enum class Status {
        Read,
        Missing,
        Failed
    };
    Status status = Status::Missing;
    std::string text;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
};

FileText read_file(const std::string& path)
{
    FileOps& ops = file_ops();
    // Non-blocking, so that a named pipe in the file's place cannot hang the
    // program; it is turned away as not a regular file.
    int descriptor = ops.open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0);
    if (descriptor < 0)
        return { errno == ENOENT ? FileText::Status::Missing : FileText::Status::Failed, {}, 0, 0, 0 };
    FileText result { FileText::Status::Failed, {}, 0, 0, 0 };
    struct stat status {};
    if (ops.fstat(descriptor, status) == 0 && S_ISREG(status.st_mode)) {
        result.mode = status.st_mode & 07777;
        result.owner = status.st_uid;
        result.group = status.st_gid;
        result.text.reserve(static_cast<size_t>(status.st_size));
        char chunk[65536];
        for (;;) {
            ssize_t count = ops.read(descriptor, chunk, sizeof chunk);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0) {
                result.status = count == 0 ? FileText::Status::Read : FileText::Status::Failed;
                break;
            }
            result.text.append(chunk, static_cast<size_t>(count));
        }
    }
    ops.close(descriptor);
    return result;
}

bool write_all(int descriptor, std::string_view text)
{
    while (!text.empty()) {
        ssize_t count = file_ops().write(descriptor, text.data(), text.size());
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
    FileOps& ops = file_ops();
    int descriptor = ops.open(temporary, FLAGS, mode);
    // Left over by an earlier process that had our id and died mid-write.
    if (descriptor < 0 && errno == EEXIST && ops.unlink(temporary) == 0)
        descriptor = ops.open(temporary, FLAGS, mode);
    return descriptor;
}

void sync_folder_of(const std::string& path)
{
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    FileOps& ops = file_ops();
    int descriptor = ops.open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (descriptor >= 0) {
        ops.fsync(descriptor);
        ops.close(descriptor);
    }
}

// Rewriting the file where it is is not atomic, so a failed write puts the
// old text back rather than leave a cut file.
bool rewrite_in_place(int descriptor, std::string_view text, std::string_view old_text)
{
    FileOps& ops = file_ops();
    bool written = ops.ftruncate(descriptor, 0) == 0 && write_all(descriptor, text) && ops.fsync(descriptor) == 0;
    if (!written && ops.ftruncate(descriptor, 0) == 0 && lseek(descriptor, 0, SEEK_SET) == 0)
        write_all(descriptor, old_text);
    return written;
}

enum class Replaced {
    yes,
    failed,
    not_by_rename
};

// The new text goes to a new file that takes the old one's place in one
// rename: readers see either the old text or the new, never a half-written
// file, and a failure anywhere leaves the old file as it was.
Replaced replace_by_rename(const std::string& path, std::string_view text, const FileText& old)
{
    FileOps& ops = file_ops();
    bool had_file = old.status == FileText::Status::Read;
    std::string temporary = path + ".tmp-" + std::to_string(getpid());
    int descriptor = create_temporary(temporary, had_file ? old.mode : NEW_FILE_MODE);
    if (descriptor < 0)
        return had_file && (errno == EACCES || errno == EPERM) ? Replaced::not_by_rename : Replaced::failed;
    Replaced result = Replaced::yes;
    struct stat made {};
    if (had_file) {
        // The owner comes first, since a change of owner clears the mode's
        // set-id bits. One the user may not give is kept by writing in place.
        if (ops.fstat(descriptor, made) != 0)
            result = Replaced::failed;
        else if ((made.st_uid != old.owner || made.st_gid != old.group)
            && ops.fchown(descriptor, old.owner, old.group) != 0)
            result = errno == EPERM ? Replaced::not_by_rename : Replaced::failed;
        else if (ops.fchmod(descriptor, old.mode) != 0)
            result = Replaced::failed;
    }
    if (result == Replaced::yes && !(write_all(descriptor, text) && ops.fsync(descriptor) == 0))
        result = Replaced::failed;
    if (ops.close(descriptor) != 0 && result == Replaced::yes)
        result = Replaced::failed;
    if (result == Replaced::yes && ops.rename(temporary, path) != 0)
        result = Replaced::failed;
    if (result != Replaced::yes) {
        ops.unlink(temporary);
        return result;
    }
    sync_folder_of(path);
    return Replaced::yes;
}

bool replace_file(const std::string& path, std::string_view text, const FileText& old)
{
    FileOps& ops = file_ops();
    int existing = -1;
    if (old.status == FileText::Status::Read) {
        // Asking for the file itself for writing lets its own permission
        // decide: a file the user made read-only stays as it is.
        existing = ops.open(path, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
        if (existing < 0)
            return false;
    }
    Replaced replaced = replace_by_rename(path, text, old);
    bool done = replaced == Replaced::yes;
    // A folder that takes no new file, or an owner we may not give, still
    // leaves a file the user may write: it is written where it is.
    if (replaced == Replaced::not_by_rename)
        done = rewrite_in_place(existing, text, old.text);
    if (existing >= 0)
        ops.close(existing);
    return done;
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

// The innermost open batch; each batch knows the one it is nested in.
ProfileBatch* innermost_batch = nullptr;

} // namespace

// One file as read, with the edits made since.
struct ProfileBatch::Held {
    explicit Held(std::string_view name)
        : file(name)
        , resolved(resolve(name))
    {
        if (resolved)
            old = read_file(resolved->path);
        // The old text is copied only once a write changes it.
        profile = ProfileFile(std::move(old.text));
        old.text.clear();
    }

    std::optional<std::string_view> value(std::string_view section, std::string_view key) const
    {
        if (!resolved || old.status == FileText::Status::Failed)
            return std::nullopt;
        return profile.value(section, key);
    }

    bool write(std::string_view section, std::string_view key, std::string_view value)
    {
        if (!resolved || old.status == FileText::Status::Failed)
            return false;
        if (changed) {
            profile.set_value(section, key, value);
            return true;
        }
        // Kept for a rewrite in place that has to be undone.
        std::string before = profile.text();
        changed = profile.set_value(section, key, value);
        if (changed)
            old.text = std::move(before);
        return true;
    }

    bool commit()
    {
        if (!resolved || old.status == FileText::Status::Failed)
            return false;
        if (!changed)
            return true;
        if (!resolved->folder.empty() && !make_folders(resolved->folder))
            return false;
        if (!replace_file(followed_link(resolved->path), profile.text(), old))
            return false;
        // What the disk holds now is what the next commit starts from.
        old.text.clear();
        struct stat status {};
        if (old.status == FileText::Status::Missing && stat(resolved->path.c_str(), &status) == 0) {
            old.status = FileText::Status::Read;
            old.mode = status.st_mode & 07777;
            old.owner = status.st_uid;
            old.group = status.st_gid;
        }
        changed = false;
        return true;
    }

    std::string file;
    std::optional<ResolvedPath> resolved;
    FileText old;
    ProfileFile profile;
    bool changed = false;
};

ProfileBatch::ProfileBatch(std::string_view file)
    : m_held(std::make_unique<Held>(file))
    , m_outer(innermost_batch)
{
    innermost_batch = this;
}

ProfileBatch::~ProfileBatch() { innermost_batch = m_outer; }

bool ProfileBatch::commit() { return m_held->commit(); }

ProfileBatch::Held* ProfileBatch::held_for(std::string_view file)
{
    for (ProfileBatch* batch = innermost_batch; batch; batch = batch->m_outer) {
        if (batch->m_held->file == file)
            return batch->m_held.get();
    }
    return nullptr;
}

namespace {

std::optional<std::string> read_value(std::string_view section, std::string_view key, std::string_view file)
{
    if (!ProfileFile::is_valid_section_name(section) || !ProfileFile::is_valid_key_name(key))
        return std::nullopt;
    ProfileBatch::Held* held = ProfileBatch::held_for(file);
    std::optional<ProfileBatch::Held> alone;
    if (!held)
        held = &alone.emplace(file);
    std::optional<std::string_view> value = held->value(section, key);
    return value ? std::optional<std::string>(std::string(*value)) : std::nullopt;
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
    if (ProfileBatch::Held* held = ProfileBatch::held_for(file))
        return held->write(section, key, value);
    ProfileBatch::Held alone(file);
    return alone.write(section, key, value) && alone.commit();
}

} // namespace platform
