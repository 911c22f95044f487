#include "WebFiles.h"

#include <emscripten.h>

#include <cstdlib>
#include <unistd.h>

namespace platform {

EM_ASYNC_JS(void, web_mount_home, (const char* folder), {
    const home = UTF8ToString(folder);
    FS.mkdirTree(home);
    FS.mount(IDBFS, {}, home);
    await new Promise((resolve) => FS.syncfs(true, (error) => {
        if (error)
            console.warn('numbrio: the stored files could not be read', error);
        resolve();
    }));
});

// One write-back at a time: each waits for the last.
EM_ASYNC_JS(void, web_store_home, (), {
    await new Promise((resolve) => FS.syncfs(false, (error) => {
        if (error)
            console.warn('numbrio: the files could not be stored', error);
        resolve();
    }));
});

void open_home_folder()
{
    const char* home = std::getenv("HOME");
    std::string folder = home && *home ? home : "/home/web_user";
    web_mount_home(folder.c_str());
    if (chdir(folder.c_str()) != 0)
        return;
}

void store_home_folder()
{
    web_store_home();
}

int BrowserStorageFileOps::fsync(int descriptor)
{
    int result = FileOps::fsync(descriptor);
    store_home_folder();
    return result;
}

int BrowserStorageFileOps::rename(const std::string& from, const std::string& to)
{
    int result = FileOps::rename(from, to);
    store_home_folder();
    return result;
}

int BrowserStorageFileOps::unlink(const std::string& path)
{
    int result = FileOps::unlink(path);
    store_home_folder();
    return result;
}

} // namespace platform
