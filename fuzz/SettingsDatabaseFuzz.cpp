// The desktop's settings database (dconf's GVDB file) with any bytes: the
// reader ends, stays inside them, and what it gives is of the type asked.

#include "platform/system/SettingsDatabase.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::SettingsDatabase database(std::string(reinterpret_cast<const char*>(data), size));
    (void)database.boolean("/org/gnome/desktop/a11y/interface/high-contrast");
    (void)database.number("/org/gnome/desktop/interface/text-scaling-factor");
    if (std::optional<std::string> theme = database.text("/org/gnome/desktop/interface/gtk-theme"))
        if (theme->size() > size)
            std::abort();
    return 0;
}
