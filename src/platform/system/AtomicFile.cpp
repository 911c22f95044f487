#include "AtomicFile.h"

#include "FileAbilities.h"
#include "FileOps.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Contents: writing whole; following links; stale temporary names; the
// attributes a replacement keeps; making the new file and putting it in
// place; a new file made whole.

namespace platform {

int write_all(int descriptor, std::string_view bytes, size_t* written)
{
    size_t done = 0;
    int error = 0;
    while (done < bytes.size()) {
        ssize_t count = file_ops().write(descriptor, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            error = count == 0 ? ENOSPC : errno;
            break;
        }
        done += static_cast<size_t>(count);
    }
    if (written)
        *written = done;
    return error;
}

namespace {

constexpr mode_t NEW_FILE_MODE = 0666;
constexpr std::string_view TEMPORARY_MARK = ".tmp-";
// As many links as the system itself follows before it gives up.
constexpr int MOST_LINKS = 40;

std::string folder_of(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/"
                                                         : path.substr(0, slash);
}

std::string name_of(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The machine's own name, as it may stand in a file's name. A folder shared
// by several machines holds their temporaries side by side, and a process
// number says something only on the machine that gave it.
std::string this_machine()
{
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
        return "localhost";
    std::string shown(name, std::min<size_t>(std::strlen(name), 64));
    for (char& c : shown) {
        bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
        c = kept ? c : '_';
    }
    return shown;
}

std::string temporary_prefix(const std::string& target)
{
    return target + std::string(TEMPORARY_MARK) + this_machine() + "-";
}

std::string temporary_name(const std::string& target) { return temporary_name_of(target, getpid()); }

bool is_process_id(std::string_view text)
{
    return !text.empty() && text.size() <= 9 && std::all_of(text.begin(), text.end(), [](char c) {
        return c >= '0' && c <= '9';
    });
}

} // namespace

std::string temporary_name_of(const std::string& target, pid_t process)
{
    return temporary_prefix(target) + std::to_string(process);
}

std::string followed_links(const std::string& path)
{
    FileOps& ops = file_ops();
    std::string current = path;
    for (int followed = 0; followed <= MOST_LINKS; ++followed) {
        struct stat status {};
        if (ops.lstat(current, status) != 0)
            return errno == ENOENT ? current : "";
        if (!S_ISLNK(status.st_mode))
            return current;
        std::string target;
        if (ops.readlink(current, target) < 0)
            return "";
        if (target.empty())
            return errno = ENOENT, "";
        current = target.front() == '/' ? target : folder_of(current) + "/" + target;
    }
    return errno = ELOOP, "";
}

void remove_stale_temporaries(const std::string& target)
{
    FileOps& ops = file_ops();
    std::string folder = folder_of(target);
    std::string prefix = temporary_prefix(name_of(target));
    std::vector<std::string> names;
    if (ops.list_folder(folder, names) != 0)
        return;
    for (const std::string& name : names) {
        if (!name.starts_with(prefix) || !is_process_id(std::string_view(name).substr(prefix.size())))
            continue;
        pid_t process = static_cast<pid_t>(std::stol(name.substr(prefix.size())));
        // This process writes one file at a time, so a name of its own is
        // one an earlier process with the same number left. Only this
        // machine's names come here: another's process of the same number
        // says nothing of it.
        bool gone = process == getpid() || (process > 0 && ::kill(process, 0) != 0 && errno == ESRCH);
        struct stat status {};
        if (gone && ops.lstat(folder + "/" + name, status) == 0 && S_ISREG(status.st_mode))
            ops.unlink(folder + "/" + name);
    }
}

namespace {

using Attribute = std::pair<std::string, std::string>;

// Everything of the old file that its replacement must have, so that no
// one's access to it changes.
struct Attributes {
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    std::vector<Attribute> extended;
};

// Asks for a size, then for that much, as often as the answer grew between.
template<typename Call>
std::optional<std::string> sized_read(Call call)
{
    for (;;) {
        ssize_t size = call(nullptr, 0);
        if (size < 0)
            return std::nullopt;
        std::string bytes(static_cast<size_t>(size), '\0');
        ssize_t got = call(bytes.data(), bytes.size());
        if (got >= 0) {
            bytes.resize(static_cast<size_t>(got));
            return bytes;
        }
        if (errno != ERANGE)
            return std::nullopt;
    }
}

// A file system without extended attributes has none to keep.
std::optional<std::vector<Attribute>> extended_attributes(int descriptor)
{
    FileOps& ops = file_ops();
    std::optional<std::string> names
        = sized_read([&](char* buffer, size_t size) { return ops.flistxattr(descriptor, buffer, size); });
    if (!names)
        return errno == ENOTSUP ? std::optional<std::vector<Attribute>>(std::in_place) : std::nullopt;
    std::vector<Attribute> result;
    for (size_t at = 0; at < names->size();) {
        size_t end = names->find('\0', at);
        if (end == std::string::npos)
            end = names->size();
        std::string name = names->substr(at, end - at);
        at = end + 1;
        if (name.empty())
            continue;
        std::optional<std::string> value
            = sized_read([&](char* buffer, size_t size) { return ops.fgetxattr(descriptor, name, buffer, size); });
        if (value)
            result.emplace_back(std::move(name), std::move(*value));
        else if (errno != ENODATA)
            return std::nullopt;
    }
    return result;
}

std::optional<Attributes> attributes_of(int descriptor)
{
    struct stat status {};
    if (file_ops().fstat(descriptor, status) != 0)
        return std::nullopt;
    if (!S_ISREG(status.st_mode))
        return errno = EINVAL, std::nullopt;
    std::optional<std::vector<Attribute>> extended = extended_attributes(descriptor);
    if (!extended)
        return std::nullopt;
    return Attributes { status.st_mode & 07777, status.st_uid, status.st_gid, std::move(*extended) };
}

// The owner comes first, since a change of owner clears the mode's set-id
// bits; the mode comes last, since setting an access list sets the group's
// bits. An attribute the new file already has as it should (the security
// label a folder gives every file in it) is left alone, so that only what
// differs needs a right the user may lack.
bool give_attributes(int descriptor, const Attributes& old)
{
    FileOps& ops = file_ops();
    struct stat made {};
    if (ops.fstat(descriptor, made) != 0)
        return false;
    if ((made.st_uid != old.owner || made.st_gid != old.group) && ops.fchown(descriptor, old.owner, old.group) != 0)
        return false;
    std::optional<std::vector<Attribute>> present = extended_attributes(descriptor);
    if (!present)
        return false;
    for (const Attribute& attribute : old.extended) {
        if (std::find(present->begin(), present->end(), attribute) != present->end())
            continue;
        if (ops.fsetxattr(descriptor, attribute.first, attribute.second.data(), attribute.second.size()) != 0)
            return false;
    }
    for (const Attribute& attribute : *present) {
        auto same_name = [&](const Attribute& kept) { return kept.first == attribute.first; };
        if (std::none_of(old.extended.begin(), old.extended.end(), same_name)
            && ops.fremovexattr(descriptor, attribute.first) != 0 && errno != ENODATA)
            return false;
    }
    return ops.fchmod(descriptor, old.mode) == 0;
}

void sync_folder(const std::string& folder)
{
    FileOps& ops = file_ops();
    int descriptor = ops.open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (descriptor >= 0) {
        ops.fsync(descriptor);
        ops.close(descriptor);
    }
}

enum class Made {
    done,
    failed,
    no_unnamed_file
};

// The errors of a system or a file system that has no unnamed files.
bool unnamed_files_unsupported(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

// Gives an unnamed file the temporary name, or with no old file the
// target's own, which a file made meanwhile by another keeps.
Made link_unnamed(int descriptor, const std::string& target, bool replacing, bool& named)
{
    FileOps& ops = file_ops();
    std::string self = "/proc/self/fd/" + std::to_string(descriptor);
    if (!replacing) {
        if (ops.linkat(self, target, AT_SYMLINK_FOLLOW) == 0)
            return Made::done;
        if (errno == ENOENT)
            return Made::no_unnamed_file;
        if (errno != EEXIST)
            return Made::failed;
    }
    named = true;
    if (ops.linkat(self, temporary_name(target), AT_SYMLINK_FOLLOW) == 0)
        return Made::done;
    return errno == ENOENT ? Made::no_unnamed_file : Made::failed;
}

int open_new(const std::string& target, mode_t mode, bool unnamed)
{
    FileOps& ops = file_ops();
    if (unnamed && !has_unnamed_files())
        return errno = EOPNOTSUPP, -1;
    if (unnamed)
        return ops.open(folder_of(target), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    return ops.open(temporary_name(target), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

// The new file is written whole, given the old one's attributes, synced and
// only then named, so that a crash before leaves nothing behind (an unnamed
// file goes with its last descriptor) and after it the whole new text.
Made write_new(const std::string& target, std::string_view text, const std::optional<Attributes>& old, bool unnamed)
{
    FileOps& ops = file_ops();
    int descriptor = open_new(target, old ? old->mode : NEW_FILE_MODE, unnamed);
    if (descriptor < 0)
        return unnamed && unnamed_files_unsupported(errno) ? Made::no_unnamed_file : Made::failed;
    bool named = !unnamed;
    int error = write_all(descriptor, text);
    if (error == 0 && old && !give_attributes(descriptor, *old))
        error = errno;
    if (error == 0 && ops.fsync(descriptor) != 0)
        error = errno;
    Made made = error == 0 ? Made::done : Made::failed;
    if (made == Made::done && unnamed) {
        // Named and put in place before the descriptor goes, so that the
        // temporary name lasts one step; the bytes are already on the disk.
        made = link_unnamed(descriptor, target, old.has_value(), named);
        if (made == Made::done && named && ops.rename(temporary_name(target), target) != 0)
            made = Made::failed;
        error = made == Made::done ? 0 : errno;
        ops.close(descriptor);
    } else {
        if (ops.close(descriptor) != 0 && made == Made::done)
            made = Made::failed, error = errno;
        if (made == Made::done && ops.rename(temporary_name(target), target) != 0)
            made = Made::failed, error = errno;
    }
    if (made != Made::done && named)
        ops.unlink(temporary_name(target));
    if (made == Made::done)
        sync_folder(folder_of(target));
    // The caller is told why by the call that failed, not by the cleanup.
    errno = error;
    return made;
}

} // namespace

bool replace_file(const std::string& path, std::string_view text)
{
    std::string target = followed_links(path);
    if (target.empty())
        return false;
    remove_stale_temporaries(target);
    FileOps& ops = file_ops();
    // Asking for the file itself for writing lets its own permission
    // decide: a file the user made read-only stays as it is.
    int existing = ops.open(target, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC, 0);
    if (existing < 0 && errno != ENOENT)
        return false;
    std::optional<Attributes> old;
    if (existing >= 0) {
        old = attributes_of(existing);
        if (!old) {
            int error = errno;
            ops.close(existing);
            return errno = error, false;
        }
    }
    Made made = write_new(target, text, old, true);
    if (made == Made::no_unnamed_file)
        made = write_new(target, text, old, false);
    int error = errno;
    if (existing >= 0)
        ops.close(existing);
    errno = error;
    return made == Made::done;
}

namespace {

// Names a whole new file without taking the place of one that appeared
// meanwhile; a file system without hard links gets the rename, which does.
int name_new(int descriptor, const std::string& target, bool unnamed)
{
    FileOps& ops = file_ops();
    if (unnamed)
        return ops.linkat("/proc/self/fd/" + std::to_string(descriptor), target, AT_SYMLINK_FOLLOW);
    int linked = ops.linkat(temporary_name(target), target, 0);
    if (linked != 0)
        errno = hard_link_error(errno);
    if (linked != 0 && (errno == EPERM || errno == EOPNOTSUPP))
        return ops.rename(temporary_name(target), target);
    return linked;
}

} // namespace

Created create_whole(const std::string& path, std::string_view text, mode_t mode)
{
    std::string target = followed_links(path);
    if (target.empty())
        return Created::cannot_create;
    remove_stale_temporaries(target);
    FileOps& ops = file_ops();
    for (bool unnamed : { true, false }) {
        int descriptor = open_new(target, mode, unnamed);
        if (descriptor < 0) {
            if (unnamed && unnamed_files_unsupported(errno))
                continue;
            return Created::cannot_create;
        }
        int error = write_all(descriptor, text);
        if (error == 0 && ops.fsync(descriptor) != 0)
            error = errno;
        int named = error == 0 ? name_new(descriptor, target, unnamed) : -1;
        int naming_error = errno;
        ops.close(descriptor);
        if (!unnamed)
            ops.unlink(temporary_name(target));
        if (error != 0) {
            errno = error;
            return Created::write_failed;
        }
        if (named == 0) {
            sync_folder(folder_of(target));
            return Created::done;
        }
        if (naming_error == EEXIST)
            return Created::exists;
        // Without /proc an unnamed file cannot be named.
        if (unnamed && naming_error == ENOENT)
            continue;
        errno = naming_error;
        return Created::write_failed;
    }
    return Created::cannot_create;
}

} // namespace platform
