#pragma once

#include "platform/system/FileOps.h"

#include <string>

namespace platform {

// The program's files in the browser's storage: the home folder is kept in
// IndexedDB and read back into memory while the program loads
// (web/storage.js; open_home_folder in WebStartup.h waits for it).
//
// A file is durable once the home folder is written back to the browser's
// storage. fsync does that already (the C library's fsync writes the
// folder's mount back, waiting as the program's rests do); the rename that
// puts a file written aside in place, and a file's removal, do it here, so a
// tab closed at any moment loses nothing written before. When the storage
// will not take it, the call fails as a full disk would make it fail.
class BrowserStorageFileOps : public FileOps {
public:
    int rename(const std::string& from, const std::string& to) override;
    int unlink(const std::string& path) override;
};

// Writes the home folder back to the browser's storage now; false when the
// storage would not take it.
bool store_home_folder();

} // namespace platform
