#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <sys/types.h>

// Writing files so that nothing is lost when the disk, the machine or the
// process fails part way: a whole write or none, a replacement that is the
// old file or the new one.
namespace platform {

// Writes every byte, going on after an interrupted or partial write. 0 once
// all are written, else the error of the write that failed; a write that
// takes nothing counts as a full disk (ENOSPC). How many bytes went out
// goes to written when it is given.
int write_all(int descriptor, std::string_view bytes, size_t* written = nullptr);

// Where a path leads once its symbolic links are followed, the last one
// also when what it names does not exist yet: the file that a write through
// the path makes. The path itself when it is no link; empty, with errno
// saying why, when the links go round or cannot be read.
std::string followed_links(const std::string& path);

// The name a file is written under beside its target before it takes the
// target's place: "NAME.tmp-HOST-PID", the machine's name and the process's
// number, so that a folder seen from several machines keeps each one's apart.
std::string temporary_name_of(const std::string& target, pid_t process);

// Removes the names "NAME.tmp-HOST-PID" beside the file that a process of
// this machine which has since ended left when it died mid-write; only
// regular files of that very pattern, never one of a process still running,
// which may be writing, nor one of another machine, whose processes this one
// cannot see.
void remove_stale_temporaries(const std::string& target);

// Puts text in the file that path leads to, in one step that readers and a
// crash see whole: before it the old file, after it the new one, and at no
// moment an empty or cut file. The new file is written unnamed where the
// file system allows (else under its temporary name beside it) and takes the
// old one's place by a rename, with its mode, owner, group and extended
// attributes (access lists among them); a file whose attributes cannot all
// be given to a new one, or that the user may not write, or in a folder
// that takes no new file, is left as it was and the result is false, with
// errno saying why. Names of that pattern left by processes that died
// mid-write are removed first.
bool replace_file(const std::string& path, std::string_view text);

// Makes a file of that name holding text, whole or not at all: it is
// written unnamed (or under a temporary name) and named only once whole, so
// that a crash leaves no empty or cut file. exists when a file of that name
// appeared meanwhile, which is left as it is; cannot_create when no file
// could be made there; write_failed (errno set) when its bytes could not
// all be written.
enum class Created {
    done,
    exists,
    cannot_create,
    write_failed
};
Created create_whole(const std::string& path, std::string_view text, mode_t mode);

} // namespace platform
