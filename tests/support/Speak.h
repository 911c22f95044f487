#pragma once

#include "platform/system/Catalogue.h"

#include <clocale>
#include <cstdlib>
#include <string>

// The language of messages as a user's environment would set it, with the
// catalogues of this build; none for the environment the tests started with.
inline void speak(const char* language)
{
    if (language) {
        setenv("LANGUAGE", language, 1);
        setenv("LC_MESSAGES", "C.UTF-8", 1);
    } else {
        unsetenv("LANGUAGE");
        unsetenv("LC_MESSAGES");
    }
    platform::open_catalogues(std::string(NUMBRIO_BINARY_DIR) + "/locale");
    if (!language)
        std::setlocale(LC_MESSAGES, "C");
}
