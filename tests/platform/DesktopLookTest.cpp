/*
 * Checks how the desktop's high contrast and text scaling are read, first from the bytes of a
 * dconf database alone, then from the several places a desktop may keep them. For the second, the
 * fixture takes the place of the user's configuration folder and environment: tests fill m_folder
 * and m_environment, and sources() hands both to read_desktop_look. One test can change a file or
 * a variable and ask again.
 */
#include "platform/system/DesktopLook.h"
#include "platform/system/SettingsDatabase.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

using namespace platform;

namespace {

// tests/platform/data/dconf-user-high-contrast is the database that dconf
// itself wrote for: gsettings set org.gnome.desktop.a11y.interface
// high-contrast true; org.gnome.desktop.interface text-scaling-factor 1.5
// and gtk-theme 'HighContrast'.
std::string dconf_sample()
{
    return TempFolder::read(std::filesystem::path(NUMBRIO_SOURCE_DIR) / "tests/platform/data/dconf-user-high-contrast");
}

class DesktopLookTest : public ::testing::Test {
protected:
    DesktopLookSources sources()
    {
        DesktopLookSources given;
        // Looks names up in m_environment, not in the process's own variables, and gives null for
        // one that is not set. The pointer leads into the map's string, so it holds only until
        // that entry changes, and the sources must not outlive the fixture.
        given.environment = [this](const char* name) -> const char* {
            auto found = m_environment.find(name);
            return found == m_environment.end() ? nullptr : found->second.c_str();
        };
        given.config_folder = m_folder.cwd().string();
        return given;
    }
    void write(const std::string& relative, const std::string& bytes)
    {
        std::filesystem::path path = m_folder.cwd() / relative;
        std::filesystem::create_directories(path.parent_path());
        // Binary mode keeps the database's bytes as they are, and opening replaces an earlier
        // file. The temporary stream closes at the end of the statement, so the file is complete
        // before it is read.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    TempFolder m_folder;
    std::map<std::string, std::string> m_environment;
};

} // namespace

TEST(SettingsDatabase, ReadsTheValuesDconfWrote)
{
    SettingsDatabase database(dconf_sample());
    ASSERT_TRUE(database.is_valid());
    EXPECT_EQ(database.boolean("/org/gnome/desktop/a11y/interface/high-contrast"), true);
    EXPECT_EQ(database.number("/org/gnome/desktop/interface/text-scaling-factor"), 1.5);
    EXPECT_EQ(database.text("/org/gnome/desktop/interface/gtk-theme"), "HighContrast");
    EXPECT_EQ(database.boolean("/org/gnome/desktop/interface/gtk-theme"), std::nullopt) << "a string is no boolean";
    EXPECT_EQ(database.boolean("/org/gnome/desktop/a11y/interface/"), std::nullopt) << "a folder is no value";
    // A path that merely begins with a stored key must not find that key's value.
    EXPECT_EQ(database.boolean("/org/gnome/desktop/a11y/interface/high-contrast-x"), std::nullopt);
}

// A file cut short anywhere gives a value it still holds whole or none,
// never a wrong one, and never reads outside its bytes (the sanitizers'
// build watches); one that is no database reads as empty.
TEST(SettingsDatabase, DamagedFilesGiveNoWrongValue)
{
    std::string sample = dconf_sample();
    int whole = 0;
    for (size_t length = 0; length < sample.size(); ++length) {
        SettingsDatabase cut(sample.substr(0, length));
        std::optional<bool> high_contrast = cut.boolean("/org/gnome/desktop/a11y/interface/high-contrast");
        std::optional<std::string> theme = cut.text("/org/gnome/desktop/interface/gtk-theme");
        // Passes for true and for no value; only false would be wrong.
        EXPECT_NE(high_contrast, false) << length;
        EXPECT_TRUE(!theme || *theme == "HighContrast") << length;
        whole += high_contrast ? 1 : 0;
    }
    EXPECT_LT(whole, 100) << "a file cut before its value has none";
    std::string scrambled = sample;
    // Overwrites bytes 24, 31, 38 and so on, leaving the first 24 as they were. No value is
    // expected after this, only that the lookup ends.
    for (size_t at = 24; at < scrambled.size(); at += 7)
        scrambled[at] = static_cast<char>(0xFF);
    SettingsDatabase damaged(scrambled);
    (void)damaged.text("/org/gnome/desktop/interface/gtk-theme");
    EXPECT_FALSE(SettingsDatabase("GVariant but nothing more").is_valid());
    EXPECT_FALSE(SettingsDatabase("not a database at all, just text").is_valid());
}

TEST_F(DesktopLookTest, NothingSaysHighContrastByDefault)
{
    DesktopLook look = read_desktop_look(sources());
    EXPECT_FALSE(look.high_contrast);
    EXPECT_EQ(look.text_scaling, std::nullopt);
}

TEST_F(DesktopLookTest, HighContrastFromEachPlaceTheDesktopSaysIt)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> environment;
        std::map<std::string, std::string> files;
        bool high_contrast;
    };
    // A row that uses the key file also sets GSETTINGS_BACKEND. The rows that expect false show
    // that a set variable or a present file is not enough by itself.
    const Case cases[] = {
        { "dconf", {}, { { "dconf/user", dconf_sample() } }, true },
        { "GTK_THEME", { { "GTK_THEME", "HighContrast" } }, {}, true },
        { "GTK_THEME inverse", { { "GTK_THEME", "HighContrastInverse" } }, {}, true },
        { "GTK_THEME Adwaita:hc", { { "GTK_THEME", "Adwaita:hc" } }, {}, true },
        { "GTK_THEME plain", { { "GTK_THEME", "Adwaita" } }, {}, false },
        { "key file", { { "GSETTINGS_BACKEND", "keyfile" } },
            { { "glib-2.0/settings/keyfile", "[org/gnome/desktop/a11y/interface]\nhigh-contrast=true\n" } }, true },
        { "key file's theme", { { "GSETTINGS_BACKEND", "keyfile" } },
            { { "glib-2.0/settings/keyfile", "[org/gnome/desktop/interface]\ngtk-theme='HighContrast'\n" } }, true },
        { "key file, off", { { "GSETTINGS_BACKEND", "keyfile" } },
            { { "glib-2.0/settings/keyfile", "[org/gnome/desktop/a11y/interface]\nhigh-contrast=false\n" } }, false },
        { "GTK's settings.ini", {}, { { "gtk-3.0/settings.ini", "[Settings]\ngtk-theme-name = HighContrast\n" } }, true },
        { "damaged dconf", {}, { { "dconf/user", dconf_sample().substr(0, 100) } }, false },
    };
    for (const Case& test : cases) {
        // All rows share one folder, so each clears it first; the sample of the first row would
        // otherwise still be there for rows that expect false. Removing a folder that does not
        // exist does nothing.
        std::filesystem::remove_all(m_folder.cwd() / "dconf");
        std::filesystem::remove_all(m_folder.cwd() / "glib-2.0");
        std::filesystem::remove_all(m_folder.cwd() / "gtk-3.0");
        m_environment = test.environment;
        for (const auto& [path, bytes] : test.files)
            write(path, bytes);
        EXPECT_EQ(read_desktop_look(sources()).high_contrast, test.high_contrast) << test.name;
    }
}

TEST_F(DesktopLookTest, TextScalingFromDconfOrTheKeyFile)
{
    write("dconf/user", dconf_sample());
    EXPECT_EQ(read_desktop_look(sources()).text_scaling, 1.5);
    // The dconf file stays in place with its 1.5, so 2.0 shows that the key file is read instead,
    // and the last check that a bad factor there does not fall back to dconf.
    m_environment["GSETTINGS_BACKEND"] = "keyfile";
    write("glib-2.0/settings/keyfile", "[org/gnome/desktop/interface]\ntext-scaling-factor=2.0\n");
    EXPECT_EQ(read_desktop_look(sources()).text_scaling, 2.0);
    write("glib-2.0/settings/keyfile", "[org/gnome/desktop/interface]\ntext-scaling-factor=-1\n");
    EXPECT_EQ(read_desktop_look(sources()).text_scaling, std::nullopt) << "nonsense is no factor";
}
