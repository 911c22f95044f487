#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// Private initialisation files: the calls the program makes to read its
// settings and to save them. A missing or damaged file is never an error;
// whatever cannot be found reads as the default.
namespace platform {

// The largest settings file read: one beyond it, or anything but a regular
// file, reads as damaged (every key its default) and is never written.
constexpr long PROFILE_SIZE_LIMIT = 16L << 20;

// Why a file could not be written, beside the system's error numbers: a
// file past PROFILE_SIZE_LIMIT gives EFBIG, a folder EISDIR.
constexpr int PROFILE_NOT_REGULAR_FILE = -1; // a device, a pipe, a socket
constexpr int PROFILE_NO_HOME_FOLDER = -2; // a bare name, with no home to put it in

// The file that was not written, where its links lead, and why: an error
// number or one of the reasons above.
struct ProfileFailure {
    std::string file;
    int error = 0;
};

// Where a file name leads: a name with a "/" is used as it is; a bare name is
// the file of that name in $XDG_CONFIG_HOME/numbrio/ (~/.config/numbrio/ when
// the variable is unset or empty). Empty when no home folder can be found.
std::string profile_path(std::string_view file);

// The key's value as a 16-bit number: blanks, a sign and decimal digits up to
// the first other character, held to 32767 above and -32768 below, negative
// values in two's complement; no digits read as 0. A missing file, section or
// key gives default_value cut to 16 bits.
uint16_t GetPrivateProfileInt(std::string_view section, std::string_view key, int default_value, std::string_view file);

// Copies the key's value, or default_value when the key is missing, into
// buffer: at most buffer_size - 1 characters and a NUL. The bytes after the
// NUL are left as they were. Returns the number of characters copied.
int GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view default_value, char* buffer,
    int buffer_size, std::string_view file);

// GetPrivateProfileString into a buffer that is made longer as it must be
// (with blanks, as it was given) until the whole value fits before its NUL,
// so that no value is ever cut; a buffer keeps at least the size it had.
// Returns the number of characters copied.
int read_whole_profile_string(std::string_view section, std::string_view key, std::string_view default_value,
    std::string& buffer, std::string_view file);

// Stores key=value in the section, creating the file, the section and, for a
// bare name, its folder when missing. The file is replaced as a whole or not
// at all (see replace_file), through a symbolic link to its target; its
// owner, group, mode and extended attributes stay. False when it could not
// be, or when a name or the value has no place in a file (empty, NUL, a line
// break). Inside a ProfileBatch of the file the write waits for the batch's
// commit.
bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value, std::string_view file);

// Holds one initialisation file in memory while it lives, so that a run of
// calls costs one read of the file and, at commit(), one replacement: the
// reads of that file (the same name) answer from the held text, and the
// writes to it edit that text. commit() puts every write since the last
// commit on the disk together, or none of them; writes not committed are
// dropped. Batches may nest; a call uses the innermost batch of its file.
// A file that begins with a UTF-16 byte-order mark is read as text and
// written back in UTF-16 of its byte order; names and values are UTF-8.
class ProfileBatch {
public:
    explicit ProfileBatch(std::string_view file);
    ~ProfileBatch();
    ProfileBatch(const ProfileBatch&) = delete;
    ProfileBatch& operator=(const ProfileBatch&) = delete;

    // True when the file now holds every write, also when there was none.
    // False leaves the file as it was, and failure() says why.
    bool commit();
    const ProfileFailure& failure() const;

    // The file held by the innermost batch of that name, or none.
    struct Held;
    static Held* held_for(std::string_view file);

private:
    std::unique_ptr<Held> m_held;
    ProfileBatch* m_outer;
};

} // namespace platform
