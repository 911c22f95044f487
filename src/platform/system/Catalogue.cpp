#include "Catalogue.h"

#include <clocale>
#include <libintl.h>
#include <sys/stat.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace platform {

// The catalogues through gettext; the browser's C library has none, and
// WebCatalogue.cpp stands in for it there.
namespace {

constexpr const char* DOMAIN = "numbrio";

bool is_folder(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string folder_of(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

} // namespace

void open_catalogues(const std::string& folder)
{
    std::setlocale(LC_MESSAGES, "");
    bindtextdomain(DOMAIN, folder.c_str());
    // The screen takes UTF-8 whatever the locale's character set.
    bind_textdomain_codeset(DOMAIN, "UTF-8");
    // So do the system's own reasons (strerror) that messages and pages put
    // beside ours, which would else be cut to the C locale's ASCII.
    bind_textdomain_codeset("libc", "UTF-8");
}

std::string catalogue_folder(const std::string& program_path)
{
    std::vector<char> link(4096);
    ssize_t length = readlink("/proc/self/exe", link.data(), link.size() - 1);
    std::string program = length > 0 ? std::string(link.data(), static_cast<size_t>(length)) : program_path;
    std::string beside = folder_of(program);
    if (is_folder(beside + "/locale"))
        return beside + "/locale";
    return beside + "/../share/locale";
}

const char* translate(const char* english)
{
    // The empty text is the key of a catalogue's own description.
    if (english[0] == '\0')
        return english;
    return dgettext(DOMAIN, english);
}

// A catalogue keys a text with a context as the context, a 0x04 and the text.
const char* translate_in(const char* context, const char* english)
{
    std::string key = std::string(context) + '\004' + english;
    const char* text = dgettext(DOMAIN, key.c_str());
    return text == key.c_str() ? english : text;
}

const char* translate_plural(const char* english_one, const char* english_many, unsigned long n)
{
    return dngettext(DOMAIN, english_one, english_many, n);
}

} // namespace platform
