#pragma once

// What the desktop asks of a program's look, read once at start from the
// files and the environment the desktop leaves them in: no bus is asked,
// nothing waits and nothing stays awake.

#include <functional>
#include <optional>
#include <string>

namespace platform {

struct DesktopLook {
    bool high_contrast = false;
    // The desktop's text scaling factor (1 for none), when it gives one.
    std::optional<double> text_scaling;
};

// Where the look comes from, so that a test can give its own.
struct DesktopLookSources {
    std::function<const char*(const char*)> environment;
    // The folder of the user's configuration: $XDG_CONFIG_HOME, else ~/.config.
    std::string config_folder;
};
DesktopLookSources the_users_desktop();

// High contrast when GTK_THEME names a high-contrast theme, when GSettings
// (in dconf's database, or in the key file that GSETTINGS_BACKEND=keyfile
// uses) has org.gnome.desktop.a11y.interface high-contrast on or a
// high-contrast gtk-theme, or when GTK's own settings.ini chooses such a
// theme; the text scaling factor from org.gnome.desktop.interface.
DesktopLook read_desktop_look(const DesktopLookSources& sources = the_users_desktop());

} // namespace platform
