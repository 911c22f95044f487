#pragma once

#include "platform/system/FileOps.h"

#include <string>

namespace platform {

// The program's files in the browser's storage: the home folder is kept
// in IndexedDB and read back into memory before the program starts; it
// becomes the current folder, where the program keeps its settings and its
// report, as when run from the checkout on the desktop.
void open_home_folder();

// The file layer's calls that make a file durable on a disk (fsync, and the
// rename that puts a file written aside in place) write the home folder
// back to the browser's storage before they return, so a tab closed at any
// moment loses nothing written before.
class BrowserStorageFileOps : public FileOps {
public:
    int fsync(int descriptor) override;
    int rename(const std::string& from, const std::string& to) override;
    int unlink(const std::string& path) override;
};

// Writes the home folder back to the browser's storage now.
void store_home_folder();

} // namespace platform
