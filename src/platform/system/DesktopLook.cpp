/*
 * Gathers the desktop's contrast and text scale from the environment first, then GSettings, then
 * GTK's settings file. High contrast only ever goes from off to on along that path, so a later
 * source cannot undo an earlier one. The text scale comes from GSettings alone and stays unset
 * unless a positive number is found there. Missing files, sections and keys count as no answer
 * rather than as errors.
 */
#include "DesktopLook.h"

#include "SettingsDatabase.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

namespace platform {

namespace {

constexpr const char* A11Y = "org/gnome/desktop/a11y/interface";
constexpr const char* INTERFACE = "org/gnome/desktop/interface";

// "HighContrast", "HighContrastInverse", "Adwaita:hc" ...
bool is_high_contrast_theme(std::string_view theme)
{
    // Only these two spellings match anywhere in the name, while the suffix must end it:
    // "Adwaita:hc" matches, "Adwaita:dark" does not.
    return theme.find("HighContrast") != std::string_view::npos || theme.find("highcontrast") != std::string_view::npos
        || theme.ends_with(":hc");
}

std::string read_file(const std::string& path)
{
    // A file that cannot be opened gives an empty text, in which no key is found.
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// One key of one section of a key file ("[section]", "key=value" lines).
std::optional<std::string> key_file_value(const std::string& text, std::string_view section, std::string_view key)
{
    std::istringstream lines(text);
    bool in_section = false;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.starts_with('[')) {
            // For "Settings" the line must be exactly 8 + 2 = 10 characters long. The length is
            // compared first, so that back() and substr() work on a line known to be long enough.
            in_section = line.size() == section.size() + 2 && line.back() == ']'
                && std::string_view(line).substr(1, section.size()) == section;
            continue;
        }
        size_t equals = line.find('=');
        if (!in_section || equals == std::string::npos)
            continue;
        std::string_view name = std::string_view(line).substr(0, equals);
        // Lets "key = value" match as well as "key=value"; spaces before the name are kept and
        // prevent a match.
        while (!name.empty() && name.back() == ' ')
            name.remove_suffix(1);
        if (name != key)
            continue;
        std::string value = line.substr(equals + 1);
        size_t first = value.find_first_not_of(' ');
        // A value of nothing but spaces has no first character to cut from, and becomes empty.
        value = first == std::string::npos ? "" : value.substr(first);
        // GSettings' key file holds GVariant text: 'HighContrast', true, 1.5.
        if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return std::nullopt;
}

std::optional<double> positive_number(const std::string& text)
{
    char* end = nullptr;
    double number = std::strtod(text.c_str(), &end);
    // Text with no leading number leaves end at the start. The negated comparison also turns away
    // NaN, which "number <= 0" would let through.
    if (end == text.c_str() || !(number > 0))
        return std::nullopt;
    return number;
}

void read_gsettings(const DesktopLookSources& sources, DesktopLook& look)
{
    const char* backend = sources.environment("GSETTINGS_BACKEND");
    // With this backend the key file alone is read, and the return below keeps dconf's database
    // out of it.
    if (backend && std::string_view(backend) == "keyfile") {
        std::string text = read_file(sources.config_folder + "/glib-2.0/settings/keyfile");
        // A missing key is an empty optional, which never equals "true".
        look.high_contrast = look.high_contrast || key_file_value(text, A11Y, "high-contrast") == "true"
            || is_high_contrast_theme(key_file_value(text, INTERFACE, "gtk-theme").value_or(""));
        if (std::optional<std::string> factor = key_file_value(text, INTERFACE, "text-scaling-factor"))
            look.text_scaling = positive_number(*factor);
        return;
    }
    SettingsDatabase database = SettingsDatabase::from_file(sources.config_folder + "/dconf/user");
    if (!database.is_valid())
        return;
    // Joins the parts into a dconf path, such as "/org/gnome/desktop/interface/gtk-theme".
    auto key = [](const char* schema, const char* name) {
        std::string path(1, '/');
        path.append(schema).append(1, '/').append(name);
        return path;
    };
    look.high_contrast = look.high_contrast || database.boolean(key(A11Y, "high-contrast")).value_or(false)
        || is_high_contrast_theme(database.text(key(INTERFACE, "gtk-theme")).value_or(""));
    if (std::optional<double> factor = database.number(key(INTERFACE, "text-scaling-factor")); factor && *factor > 0)
        look.text_scaling = factor;
}

} // namespace

DesktopLookSources the_users_desktop()
{
    DesktopLookSources sources;
    sources.environment = [](const char* name) { return std::getenv(name); };
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // A relative XDG_CONFIG_HOME is passed over in favour of HOME. With neither usable the folder
    // stays empty, and only GTK_THEME is looked at.
    if (config && *config == '/')
        sources.config_folder = config;
    else if (home && *home)
        sources.config_folder = std::string(home) + "/.config";
    return sources;
}

DesktopLook read_desktop_look(const DesktopLookSources& sources)
{
    DesktopLook look;
    if (const char* theme = sources.environment("GTK_THEME"))
        look.high_contrast = is_high_contrast_theme(theme);
    // Without this stop the paths below would start at the root, as "/dconf/user".
    if (sources.config_folder.empty())
        return look;
    read_gsettings(sources, look);
    std::string gtk = read_file(sources.config_folder + "/gtk-3.0/settings.ini");
    look.high_contrast = look.high_contrast
        || is_high_contrast_theme(key_file_value(gtk, "Settings", "gtk-theme-name").value_or(""));
    return look;
}

} // namespace platform
