/*
 * Runs the settings load and save against real files and compares the outcome as values or as
 * whole file contents. A test makes a TempFolder, may write numbrio.ini into its current or its
 * config directory, then calls load(), which fills the program's global settings and copies them
 * into one comparable value. Tests of saving change those globals directly, call P_SAVESETTINGS()
 * and read the file back, often with a second load(). The globals outlive each test, so a test
 * depends on its own load() to reset them.
 */
#include "config/Settings.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// A copy of the settings taken at one moment, so that a later load or save can't change what is
// being compared. The members are filled by position: minimum before maximum for each operation,
// then type and report name.
struct Loaded {
    int16_t add_min, add_max, sub_min, sub_max, mul_min, mul_max, div_min, div_max, type;
    std::string report;
    // Compares the report name and all the numbers at once, so a case that expects one changed
    // value also proves that the others kept theirs.
    bool operator==(const Loaded&) const = default;
};

// GoogleTest finds this by its name and argument type, and uses it to print both sides of a failed
// EXPECT_EQ. It must stay in the same namespace as Loaded to be found.
void PrintTo(const Loaded& l, std::ostream* out)
{
    *out << "add " << l.add_min << ".." << l.add_max << " sub " << l.sub_min << ".." << l.sub_max << " mul "
         << l.mul_min << ".." << l.mul_max << " div " << l.div_min << ".." << l.div_max << " type " << l.type
         << " report '" << l.report << "'";
}

Loaded load()
{
    // Must come before the globals are read below, which would otherwise still hold what an
    // earlier load or test left in them.
    P_LOADSETTINGS();
    return { W_ADDMIN, W_ADDMAX, W_SUBMIN, W_SUBMAX, W_MULMIN, W_MULMAX, W_DIVMIN, W_DIVMAX, W_TYPE,
        P_REPORTNAME() };
}

const Loaded DEFAULTS { 0, 20, 0, 20, 0, 10, 0, 10, 15, "numbrio.rpt" };

// The base is taken by value, so DEFAULTS itself is never altered. The change is a plain function
// pointer, which means that only lambdas without captures can be passed.
Loaded with(Loaded base, void (*change)(Loaded&))
{
    change(base);
    return base;
}

struct Case {
    const char* name;
    std::string file;
    Loaded expected;
};

} // namespace

TEST(Settings, NoFileAnywhereGivesTheDefaults)
{
    TempFolder folder;
    EXPECT_EQ(load(), DEFAULTS);
    EXPECT_EQ(X_INIFILE, "numbrio.ini") << "the bare name: the default place";
}

TEST(Settings, FilesReadAsTheDrillExpects)
{
    std::string mmv = "[MinMaxValues]\r\n";
    // Type acts as a set of bits in which 8 is division. A division maximum of 0 drops that bit,
    // so 15 becomes 7, while 8 alone would leave nothing and becomes 1. Limits apply before
    // reversed bounds are swapped: SubMin=65535 is held to 16379, which is above the default
    // maximum of 20, so the pair ends as 20..16379. Texts with zero bytes inside are given an
    // explicit length, since a string made from a bare literal stops at the first zero.
    const Case cases[] = {
        { "type 0", "[Operations]\r\nType=0\r\n", with(DEFAULTS, [](Loaded& l) { l.type = 1; }) },
        { "type 16", "[Operations]\r\nType=16\r\n", with(DEFAULTS, [](Loaded& l) { l.type = 15; }) },
        { "type 65535", "[Operations]\r\nType=65535\r\n", with(DEFAULTS, [](Loaded& l) { l.type = 15; }) },
        { "reversed addition", mmv + "AddMin=30\r\nAddMax=5\r\n",
            with(DEFAULTS, [](Loaded& l) { l.add_min = 5, l.add_max = 30; }) },
        { "no division maximum", mmv + "DivMax=0\r\n[Operations]\r\nType=15\r\n",
            with(DEFAULTS, [](Loaded& l) { l.div_max = 0, l.type = 7; }) },
        { "division alone, no maximum", mmv + "DivMax=0\r\n[Operations]\r\nType=8\r\n",
            with(DEFAULTS, [](Loaded& l) { l.div_max = 0, l.type = 1; }) },
        { "reversed, then division dropped", mmv + "DivMin=0\r\nDivMax=-3\r\n",
            with(DEFAULTS, [](Loaded& l) { l.div_min = -3, l.div_max = 0, l.type = 7; }) },
        { "division around zero stays", mmv + "DivMin=-5\r\nDivMax=5\r\n",
            with(DEFAULTS, [](Loaded& l) { l.div_min = -5, l.div_max = 5; }) },
        { "-1 is -1", mmv + "SubMin=-1\r\n", with(DEFAULTS, [](Loaded& l) { l.sub_min = -1; }) },
        // Past 16 bits a bound once wrapped: 40000 made additions of -16379..0,
        // 65535 subtractions of -1..0.
        { "past 16 bits, the nearest limit", mmv + "AddMax=40000\r\nSubMin=65535\r\nMulMin=-70000\r\n",
            with(DEFAULTS, [](Loaded& l) { l.add_max = 16379, l.sub_min = 20, l.sub_max = 16379, l.mul_min = -180; }) },
        { "bounds that would overflow", mmv + "MulMin=-500\r\nMulMax=300\r\nAddMax=30000\r\nDivMax=999\r\n",
            with(DEFAULTS, [](Loaded& l) { l.mul_min = -180, l.mul_max = 180, l.add_max = 16379, l.div_max = 181; }) },
        // A longer name was cut to its first 149 characters, and named another file.
        { "report name of 149", "[ReportFile]\r\nReport=" + std::string(149, 'r') + "\r\n",
            with(DEFAULTS, [](Loaded& l) { l.report = std::string(149, 'r'); }) },
        { "report name of 200, whole", "[ReportFile]\r\nReport=" + std::string(200, 'r') + "\r\n",
            with(DEFAULTS, [](Loaded& l) { l.report = std::string(200, 'r'); }) },
        { "report name of 5000, whole", "[ReportFile]\r\nReport=" + std::string(5000, 'r') + "\r\n",
            with(DEFAULTS, [](Loaded& l) { l.report = std::string(5000, 'r'); }) },
        { "garbage", std::string("\0\x01\xff[Min\nAddMax=\x80\x80\n\n\n", 18) + std::string(100000, 'x'), DEFAULTS },
        { "a key found inside garbage", std::string("\xff\x01\0junk\n[minmaxvalues]\nADDMAX = 9 \n\x01\x02", 34),
            with(DEFAULTS, [](Loaded& l) { l.add_max = 9; }) },
        { "binary with no line end", std::string(4096, '\0'), DEFAULTS },
    };
    // A new folder for each case keeps the file of one case apart from the next, and the name in
    // the message tells which row failed.
    for (const Case& test : cases) {
        TempFolder folder;
        TempFolder::write(folder.cwd() / "numbrio.ini", test.file);
        EXPECT_EQ(load(), test.expected) << test.name;
    }
}

TEST(Settings, FileInTheCurrentDirectoryIsNamedByItsFullPath)
{
    TempFolder folder;
    TempFolder::write(folder.cwd() / "numbrio.ini", "[Operations]\r\nType=3\r\n");
    // The two files hold different types, so the loaded type alone tells which of them was read.
    TempFolder::write(folder.config() / "numbrio.ini", "[Operations]\r\nType=5\r\n");
    EXPECT_EQ(load().type, 3) << "the current directory comes first";
    EXPECT_EQ(X_INIFILE, folder.cwd().string() + "/numbrio.ini");
    // The search is made afresh by each load: with this file gone, the next load falls through to
    // the config directory.
    std::filesystem::remove(folder.cwd() / "numbrio.ini");
    EXPECT_EQ(load().type, 5) << "then the default place";
    std::filesystem::create_directory(folder.cwd() / "numbrio.ini");
    EXPECT_EQ(load().type, 5) << "a folder of that name is no settings file";
}

TEST(Settings, SaveWritesNineKeysThatTheNextStartReads)
{
    TempFolder folder;
    TempFolder::write(folder.cwd() / "numbrio.ini", "; my settings\r\n[ReportFile]\r\nReport=mine.rpt\r\n");
    // Loading comes before the changes, because it would overwrite globals set earlier.
    load();
    W_ADDMIN = -7;
    W_ADDMAX = 30;
    W_DIVMAX = 12;
    W_TYPE = 6;
    P_SAVESETTINGS();
    // The whole file is compared: the comment and report section stay byte for byte, and each
    // added section follows a blank line.
    EXPECT_EQ(TempFolder::read(folder.cwd() / "numbrio.ini"),
        "; my settings\r\n[ReportFile]\r\nReport=mine.rpt\r\n\r\n"
        "[MinMaxValues]\r\nAddMin=-7\r\nAddMax=30\r\nSubMin=0\r\nSubMax=20\r\nMulMin=0\r\nMulMax=10\r\n"
        "DivMin=0\r\nDivMax=12\r\n\r\n[Operations]\r\nType=6\r\n");
    EXPECT_EQ(load(), (Loaded { -7, 30, 0, 20, 0, 10, 0, 12, 6, "mine.rpt" })) << "a negative bound comes back";
}

TEST(Settings, SaveWithoutAFileGoesToTheDefaultPlace)
{
    TempFolder folder;
    load();
    W_SUBMAX = 40;
    P_SAVESETTINGS();
    EXPECT_FALSE(std::filesystem::exists(folder.cwd() / "numbrio.ini"));
    EXPECT_EQ(load().sub_max, 40);
    // Checks the config file itself, since the reload above shows only that the value came back
    // from somewhere.
    EXPECT_NE(TempFolder::read(folder.config() / "numbrio.ini").find("SubMax=40\r\n"), std::string::npos);
    EXPECT_EQ(TempFolder::read(folder.config() / "numbrio.ini").find("ReportFile"), std::string::npos)
        << "the report name is never written";
}

// A byte-order mark hid the first section: the bounds read as defaults and
// Save added a second [MinMaxValues].
TEST(Settings, AByteOrderMarkIsSkippedAndKept)
{
    TempFolder folder;
    const std::string bom = "\xEF\xBB\xBF";
    TempFolder::write(folder.cwd() / "numbrio.ini", bom + "[MinMaxValues]\r\nAddMax=40\r\n");
    EXPECT_EQ(load().add_max, 40);
    P_SAVESETTINGS();
    std::string saved = TempFolder::read(folder.cwd() / "numbrio.ini");
    // AddMax keeps its place, and the seven missing bounds go behind it in the section that exists
    // instead of into a second one.
    EXPECT_EQ(saved, bom + "[MinMaxValues]\r\nAddMax=40\r\nAddMin=0\r\nSubMin=0\r\nSubMax=20\r\nMulMin=0\r\nMulMax=10\r\n"
                           "DivMin=0\r\nDivMax=10\r\n\r\n[Operations]\r\nType=15\r\n");
    EXPECT_EQ(load().add_max, 40);
}

// Lines that Save added ended in CR LF whatever the file's own lines did.
TEST(Settings, SavedLinesEndAsTheFilesOwnDo)
{
    const std::pair<const char*, const char*> line_ends[] = { { "LF", "\n" }, { "CR", "\r" }, { "CR LF", "\r\n" } };
    for (const auto& [name, end] : line_ends) {
        SCOPED_TRACE(name);
        TempFolder folder;
        std::string e = end;
        // The section holds one key, so Save has to add lines both inside it and in a new section,
        // and both kinds must take the file's line end.
        TempFolder::write(folder.cwd() / "numbrio.ini", "; mine" + e + "[MinMaxValues]" + e + "AddMin=2" + e);
        load();
        P_SAVESETTINGS();
        EXPECT_EQ(TempFolder::read(folder.cwd() / "numbrio.ini"),
            "; mine" + e + "[MinMaxValues]" + e + "AddMin=2" + e + "AddMax=20" + e + "SubMin=0" + e + "SubMax=20" + e
                + "MulMin=0" + e + "MulMax=10" + e + "DivMin=0" + e + "DivMax=10" + e + e + "[Operations]" + e
                + "Type=15" + e);
    }
}

// A link in the current directory whose target is still to be made was
// passed over: the settings went to the default place instead. It names the
// settings file: the first Save makes the target, the next start reads it.
TEST(Settings, ALinkToAFileNotYetMadeIsTheSettingsFile)
{
    TempFolder folder;
    // Only the folder of the target is made, so the link dangles until Save creates the file.
    std::filesystem::create_directories(folder.cwd() / "../kept");
    std::filesystem::create_symlink("../kept/settings.ini", folder.cwd() / "numbrio.ini");
    // A decoy: if the link were passed over, type would load as 5 instead of the default 15.
    TempFolder::write(folder.config() / "numbrio.ini", "[Operations]\r\nType=5\r\n");
    EXPECT_EQ(load(), DEFAULTS);
    EXPECT_EQ(X_INIFILE, folder.cwd().string() + "/numbrio.ini");
    W_SUBMAX = 40;
    P_SAVESETTINGS();
    // A save that replaced the path with a new file would leave a regular file here and the target
    // unmade.
    EXPECT_TRUE(std::filesystem::is_symlink(folder.cwd() / "numbrio.ini")) << "the link stays a link";
    EXPECT_NE(TempFolder::read(folder.cwd() / "../kept/settings.ini").find("SubMax=40\r\n"), std::string::npos);
    EXPECT_EQ(TempFolder::read(folder.config() / "numbrio.ini"), "[Operations]\r\nType=5\r\n");
    EXPECT_EQ(load().sub_max, 40);
}

namespace {

// The text as UTF-16 with its byte-order mark, from ASCII and UTF-8 text.
std::string utf16(std::string_view text, bool little_endian = true)
{
    // The mark goes through the same byte split as the text, so it comes out as FF FE or FE FF to
    // match the chosen order.
    std::u16string units = u"\uFEFF";
    for (size_t at = 0; at < text.size(); ++at) {
        auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            units += static_cast<char16_t>(byte);
        } else { // two-byte UTF-8 is all these texts hold
            // For ü, the bytes C3 BC give 3 << 6 = C0 and 3C, together FC. The text must not end
            // after the first byte of a pair, as the second is read without a check.
            units += static_cast<char16_t>(((byte & 0x1F) << 6) | (static_cast<unsigned char>(text[at + 1]) & 0x3F));
            ++at;
        }
    }
    std::string bytes;
    for (char16_t unit : units) {
        char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
        bytes += little_endian ? low : high;
        bytes += little_endian ? high : low;
    }
    return bytes;
}

} // namespace

// A file saved as "Unicode" by an editor elsewhere was passed over, and Save
// added 8-bit sections with CR line ends to it. It reads as text, names in
// it included, and Save keeps its encoding, byte order and line ends.
TEST(Settings, AUtf16FileIsReadAndSavedInUtf16)
{
    for (bool little_endian : { true, false }) {
        SCOPED_TRACE(little_endian ? "little-endian" : "big-endian");
        TempFolder folder;
        std::string file = "; Einstellungen für Jürgen\r\n[MinMaxValues]\r\nAddMin=3\r\nAddMax=40\r\n\r\n"
                           "[ReportFile]\r\nReport=jürgen.rpt\r\n";
        TempFolder::write(folder.cwd() / "numbrio.ini", utf16(file, little_endian));
        // The report name is expected in UTF-8, although the file holds it in UTF-16.
        EXPECT_EQ(load(), with(DEFAULTS, [](Loaded& l) { l.add_min = 3, l.add_max = 40, l.report = "jürgen.rpt"; }));
        W_ADDMAX = 50;
        P_SAVESETTINGS();
        // AddMax is replaced where it stands, the missing bounds join their section ahead of its
        // blank line, and [Operations] goes to the end. Converting the expected text with the same
        // helper makes a wrong byte order or a second mark fail.
        EXPECT_EQ(TempFolder::read(folder.cwd() / "numbrio.ini"),
            utf16("; Einstellungen für Jürgen\r\n[MinMaxValues]\r\nAddMin=3\r\nAddMax=50\r\nSubMin=0\r\nSubMax=20\r\n"
                  "MulMin=0\r\nMulMax=10\r\nDivMin=0\r\nDivMax=10\r\n\r\n[ReportFile]\r\nReport=jürgen.rpt\r\n\r\n"
                  "[Operations]\r\nType=15\r\n",
                little_endian));
        EXPECT_EQ(load().add_max, 50);
    }
}
