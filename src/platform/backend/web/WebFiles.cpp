#include "WebFiles.h"
#include "WebStartup.h"

#include <emscripten.h>

#include <cerrno>
#include <cstdlib>
#include <unistd.h>

namespace platform {

// One write-back at a time: each waits for the last.
EM_ASYNC_JS(int, web_store_home, (), {
  return await new Promise((resolve) => FS.syncfs(false, (error) => {
    if (error)
      console.warn('numbrio: the files could not be stored', error);
    resolve(error ? 0 : 1);
  }));
});

// Waiting costs a turn of the browser's loop even when there is nothing to
// wait for, so the program waits only while the files are on their way.
EM_JS(int, web_home_read, (), { return Module.numbrioHomeRead ? 1 : 0; });
EM_ASYNC_JS(void, web_home_read_back, (), { await Module.numbrioHome; });

void open_home_folder()
{
    if (!web_home_read())
        web_home_read_back();
    const char* home = std::getenv("HOME");
    if (chdir(home && *home ? home : "/home/web_user") != 0)
        return;
}

bool store_home_folder()
{
    return web_store_home() != 0;
}

static int stored(int result)
{
    if (result == 0 && !store_home_folder()) {
        errno = EIO;
        return -1;
    }
    return result;
}

int BrowserStorageFileOps::rename(const std::string& from, const std::string& to)
{
    return stored(FileOps::rename(from, to));
}

int BrowserStorageFileOps::unlink(const std::string& path)
{
    return stored(FileOps::unlink(path));
}

} // namespace platform
