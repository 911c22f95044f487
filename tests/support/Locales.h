#pragma once

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <unistd.h>

// Locales of the C library that a test needs, compiled with localedef from
// the sources of Debian's locales package into the build tree, where LOCPATH
// finds them; the machine's own locales are left alone. Gives the folder,
// or nothing with why_not said when a locale cannot be made here.
inline std::string generated_locales(std::initializer_list<const char*> names, std::string& why_not)
{
    namespace fs = std::filesystem;
    fs::path folder = fs::path(NUMBRIO_BINARY_DIR) / "test-locales";
    for (const char* name : names) {
        fs::path made = folder / (std::string(name) + ".UTF-8");
        if (fs::exists(made / "LC_TIME"))
            continue;
        if (!fs::exists(fs::path("/usr/share/i18n/locales") / name)) {
            why_not = std::string("the locale ") + name
                + " cannot be generated: its source is missing (apt-get install locales)";
            return "";
        }
        // Made aside and moved in whole, since tests run side by side.
        fs::path aside = folder / (std::string(name) + ".making-" + std::to_string(getpid()));
        fs::create_directories(folder);
        std::string command = "localedef -i " + std::string(name) + " -f UTF-8 " + aside.string() + " >/dev/null 2>&1";
        std::error_code ignored;
        if (std::system(command.c_str()) != 0 || !fs::exists(aside / "LC_TIME")) {
            fs::remove_all(aside, ignored);
            why_not = std::string("localedef could not generate the locale ") + name;
            return "";
        }
        fs::rename(aside, made, ignored);
        fs::remove_all(aside, ignored);
    }
    return folder.string();
}
