/*
 * Starts xdg-open, found through the PATH, with the page as its one argument and waits for it to
 * end; a failed start or a nonzero exit status is reported under the shown name and returned as
 * false.
 */
#include "reportreader/PageOpener.h"

#include "reportreader/ReaderWords.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace reportreader {

namespace words = reader_words;

bool show_in_browser(const std::string& page, const std::string& shown_name)
{
    pid_t child = 0;
    char* arguments[] = { const_cast<char*>("xdg-open"), const_cast<char*>(page.c_str()), nullptr };
    int error = posix_spawnp(&child, "xdg-open", nullptr, nullptr, arguments, environ);
    // posix_spawnp returns the error number itself, so the message is made from that and not from
    // errno.
    if (error != 0) {
        words::cannot_open_page(shown_name, std::strerror(error));
        return false;
    }
    int status = 0;
    // A signal can interrupt the wait before the child has ended, so it is taken up again.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        words::cannot_open_page(shown_name, words::exit_status(WEXITSTATUS(status)));
        return false;
    }
    return true;
}

} // namespace reportreader
