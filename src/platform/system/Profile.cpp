#include "Profile.h"

#include "AtomicFile.h"
#include "FileOps.h"
#include "FileSystem.h"
#include "ProfileFile.h"
#include "TextEncoding.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <climits>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Contents: where a name leads; reading a whole file; the file held by a
// batch; the three calls.

namespace platform {

namespace {

constexpr mode_t FOLDER_MODE = 0755;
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
    std::string home = home_folder();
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
    FileOps& ops = file_ops();
    for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
        if (ops.mkdir(folder.substr(0, slash), FOLDER_MODE) != 0 && errno != EEXIST)
            return false;
    }
    if (ops.mkdir(folder, FOLDER_MODE) != 0 && errno != EEXIST)
        return false;
    struct stat status {};
    if (ops.stat(folder, status) != 0)
        return false;
    if (!S_ISDIR(status.st_mode))
        return errno = ENOTDIR, false;
    return true;
}

// What a file held when it was read, and why it could not be when it
// could not (an error number or a PROFILE_ reason).
struct FileText {
    enum class Status {
        Read,
        Missing,
        Failed
    };
    Status status = Status::Missing;
    std::string text;
    int error = 0;
};

int not_regular_reason(const struct stat& status)
{
    return S_ISDIR(status.st_mode) ? EISDIR : PROFILE_NOT_REGULAR_FILE;
}

// A file past the limit is no settings file a person wrote: it reads as
// damaged, with the defaults, and is never written over, so that a Save
// cannot cut it to what was read.
FileText read_file(const std::string& path)
{
    FileOps& ops = file_ops();
    // Non-blocking, so that a named pipe in the file's place cannot hang the
    // program; it is turned away as not a regular file.
    int descriptor = ops.open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0);
    if (descriptor < 0)
        return { errno == ENOENT ? FileText::Status::Missing : FileText::Status::Failed, {}, errno };
    FileText result { FileText::Status::Failed, {}, 0 };
    struct stat status {};
    if (ops.fstat(descriptor, status) != 0)
        result.error = errno;
    else if (!S_ISREG(status.st_mode))
        result.error = not_regular_reason(status);
    else if (status.st_size > PROFILE_SIZE_LIMIT)
        result.error = EFBIG;
    else {
        char chunk[65536];
        for (;;) {
            ssize_t count = ops.read(descriptor, chunk, sizeof chunk);
            if (count < 0 && errno == EINTR)
                continue;
            if (count == 0)
                result.status = FileText::Status::Read;
            else if (count < 0)
                result.error = errno;
            // A file that grows while it is read is held to the limit too.
            else if (result.text.size() + static_cast<size_t>(count) > PROFILE_SIZE_LIMIT)
                result.error = EFBIG;
            if (count <= 0 || result.error != 0)
                break;
            result.text.append(chunk, static_cast<size_t>(count));
        }
    }
    ops.close(descriptor);
    if (result.status != FileText::Status::Read)
        result.text.clear();
    return result;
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
    // Held to the signed range: past it, the 16 bits of a large number are
    // those of a negative one, and a bound of 40000 would read as -25536.
    // Every value Save writes lies inside it, and "Type", read unsigned,
    // is limited far below.
    number = std::clamp<int64_t>(number, INT16_MIN, INT16_MAX);
    return static_cast<uint16_t>(number);
}

// The innermost open batch; each batch knows the one it is nested in.
ProfileBatch* innermost_batch = nullptr;

} // namespace

// One file as read, with the edits made since. A UTF-16 file is held as
// UTF-8 and written back as UTF-16.
struct ProfileBatch::Held {
    explicit Held(std::string_view name)
        : file(name)
        , resolved(resolve(name))
    {
        if (!resolved)
            return;
        FileText read = read_file(resolved->path);
        status = read.status;
        read_error = read.error;
        encoding = TextEncoding::of(read.text);
        profile = ProfileFile(encoding.decode(read.text));
    }

    std::optional<std::string_view> value(std::string_view section, std::string_view key) const
    {
        if (!resolved || status == FileText::Status::Failed)
            return std::nullopt;
        return profile.value(section, key);
    }

    bool write(std::string_view section, std::string_view key, std::string_view value)
    {
        if (!resolved || status == FileText::Status::Failed)
            return false;
        changed = profile.set_value(section, key, value) || changed;
        return true;
    }

    bool commit()
    {
        if (!resolved)
            return failed(file, PROFILE_NO_HOME_FOLDER);
        if (status == FileText::Status::Failed)
            return failed(resolved->path, read_error);
        if (!changed)
            return true;
        if (!resolved->folder.empty() && !make_folders(resolved->folder))
            return failed(resolved->folder, errno);
        if (!replace_file(resolved->path, encoding.encode(profile.text())))
            return failed(resolved->path, errno);
        status = FileText::Status::Read;
        changed = false;
        return true;
    }

    // The file is named by where its links lead, which is the file that
    // stays as it was.
    bool failed(const std::string& path, int error)
    {
        std::string target = error == PROFILE_NO_HOME_FOLDER ? "" : followed_links(path);
        failure = { target.empty() ? path : target, error };
        return false;
    }

    std::string file;
    std::optional<ResolvedPath> resolved;
    FileText::Status status = FileText::Status::Missing;
    int read_error = 0;
    TextEncoding encoding;
    ProfileFile profile;
    bool changed = false;
    ProfileFailure failure;
};

ProfileBatch::ProfileBatch(std::string_view file)
    : m_held(std::make_unique<Held>(file))
    , m_outer(innermost_batch)
{
    innermost_batch = this;
}

ProfileBatch::~ProfileBatch() { innermost_batch = m_outer; }

bool ProfileBatch::commit() { return m_held->commit(); }

const ProfileFailure& ProfileBatch::failure() const { return m_held->failure; }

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

int read_whole_profile_string(std::string_view section, std::string_view key, std::string_view default_value,
    std::string& buffer, std::string_view file)
{
    if (buffer.empty())
        buffer.assign(1, ' ');
    while (true) {
        int size = static_cast<int>(std::min<size_t>(buffer.size(), INT_MAX));
        int copied = GetPrivateProfileString(section, key, default_value, buffer.data(), size, file);
        if (copied < size - 1 || buffer.size() >= static_cast<size_t>(INT_MAX))
            return copied;
        buffer.resize(buffer.size() * 2, ' ');
    }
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
