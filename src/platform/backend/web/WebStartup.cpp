/*
 * Ties the program's start, first rest and end to the page; file operations are overridden before
 * the backend exists, and the home folder is stored before the page hears of the end.
 */
#include "WebStartup.h"

#include "WebBackend.h"
#include "WebFiles.h"

#include <emscripten.h>

namespace platform {

std::unique_ptr<Backend> make_web_backend(Rect main_window)
{
    static BrowserStorageFileOps storage;
    static FileOpsOverride kept_in_storage(storage);
    return std::make_unique<WebBackend>(main_window);
}

EM_ASYNC_JS(void, web_end, (int code), {
  if (Module['onEnded'])
    Module['onEnded'](code);
  await new Promise(() => {});
});

void end_in_page(int code)
{
    store_home_folder();
    web_end(code);
    // web_end awaits a promise that never resolves, so control cannot arrive here.
    __builtin_unreachable();
}

void at_first_rest(Backend& backend, std::function<void()> hook)
{
    static_cast<WebBackend&>(backend).set_first_rest_hook(std::move(hook));
}

} // namespace platform
