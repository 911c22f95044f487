/*
 * Opens no page: it reports the failure with the system's text for ENOSYS and returns false.
 */
#include "reportreader/PageOpener.h"

#include "reportreader/ReaderWords.h"

#include <cerrno>
#include <cstring>

namespace reportreader {

bool show_in_browser(const std::string&, const std::string& shown_name)
{
    reader_words::cannot_open_page(shown_name, std::strerror(ENOSYS));
    return false;
}

} // namespace reportreader
