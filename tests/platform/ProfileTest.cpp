/*
 * Checks the profile functions, which read and write settings in INI text, against real files in a
 * fresh temporary folder for each fixture test. Most tests put exact bytes in a file, call a read
 * or a write, and then compare the returned value, the whole file or the folder's listing. The
 * integer reads and the edits are tables of cases that share one file name, so the file is removed
 * before each case. Other tests cover truncation, refused names, failed writes and the folder a
 * bare file name resolves to. The last one feeds random text straight to ProfileFile, without
 * touching the disk.
 */
#include "platform/system/Profile.h"
#include "platform/system/ProfileFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;
using platform::GetPrivateProfileInt;
using platform::GetPrivateProfileString;
using platform::WritePrivateProfileString;

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the X characters in place, so it needs a writable string, and
        // afterwards that same string is the folder's real name.
        std::string pattern = (fs::temp_directory_path() / "profile-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }

    void TearDown() override
    {
        // With an error code remove_all reports trouble instead of throwing, so a clean-up problem
        // cannot fail a test that passed.
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    std::string path(const std::string& name) const { return m_folder + "/" + name; }

    // Binary mode keeps CR, LF and NUL exactly as the cases spell them. The fatal assertion
    // returns from this helper only, so the calling test goes on after a failure here.
    static void write_file(const std::string& file, const std::string& bytes)
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
        ASSERT_TRUE(out.good()) << file;
    }

    // A file that cannot be opened reads as an empty string, so this alone does not tell a missing
    // file from an empty one.
    static std::string read_file(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    // Tests use the list to show that a write leaves no extra file beside the profile.
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The returned count excludes the closing NUL and serves as the length of the result. The
    // default "<missing>" keeps an absent key apart from a key whose value is empty. Values must
    // fit in 255 characters to come back whole.
    std::string read_string(const std::string& section, const std::string& key, const std::string& file)
    {
        char buffer[256];
        int count = GetPrivateProfileString(section, key, "<missing>", buffer, sizeof buffer, file);
        return std::string(buffer, static_cast<size_t>(count));
    }

    std::string m_folder;
};

struct IntegerCase {
    std::string name;
    std::optional<std::string> text; // no file at all when empty
    std::string section;
    std::string key;
    // Wider than the result on purpose: a default of -1 must come back as its low 16 bits, 65535.
    int default_value;
    // Negative numbers appear as their unsigned 16-bit pattern. For example -7 is 65536 - 7 =
    // 65529, and -40000 is first held at -32768, which reads as 32768.
    uint16_t expected;
};

TEST_F(ProfileTest, IntegerReads)
{
    const std::string megabyte(1 << 20, 'x');
    // Texts with a NUL inside use the s suffix, since a plain literal converted to std::string
    // would stop at the first NUL. "K=4\0" and "7\n" are separate literals because \07 written
    // together would be one octal escape instead of a NUL and the digit 7.
    const std::vector<IntegerCase> cases = {
        { "missing file", std::nullopt, "S", "K", 7, 7 },
        { "missing section", "[T]\r\nK=1\r\n", "S", "K", 7, 7 },
        { "missing key", "[S]\r\nL=1\r\n", "S", "K", 7, 7 },
        { "default cut to 16 bits", "", "S", "K", -1, 65535 },
        { "plain", "[S]\r\nK=20\r\n", "S", "K", 7, 20 },
        { "blanks around value", "[S]\r\nK= \t20 \r\n", "S", "K", 7, 20 },
        { "minus", "[S]\r\nK=-7\r\n", "S", "K", 7, 65529 },
        // Past the signed 16-bit range a number reads as its nearest limit,
        // never as the negative number its low 16 bits would make.
        { "above 16 bits", "[S]\r\nK=70000\r\n", "S", "K", 7, 32767 },
        { "below -32768", "[S]\r\nK=-40000\r\n", "S", "K", 7, 32768 },
        { "lowest", "[S]\r\nK=-32768\r\n", "S", "K", 7, 32768 },
        { "highest", "[S]\r\nK=32767\r\n", "S", "K", 7, 32767 },
        { "just past the highest", "[S]\r\nK=32768\r\n", "S", "K", 7, 32767 },
        { "unsigned 16 bits", "[S]\r\nK=65535\r\n", "S", "K", 7, 32767 },
        { "endless digits", "[S]\r\nK=" + std::string(5000, '9') + "\r\n", "S", "K", 7, 32767 },
        { "letters", "[S]\r\nK=abc\r\n", "S", "K", 7, 0 },
        { "digits then letters", "[S]\r\nK=12abc\r\n", "S", "K", 7, 12 },
        { "plus", "[S]\r\nK=+5\r\n", "S", "K", 7, 5 },
        { "sign alone", "[S]\r\nK=-\r\n", "S", "K", 7, 0 },
        { "empty value", "[S]\r\nK=\r\n", "S", "K", 7, 0 },
        { "letter case", "[mInMaXvAlUeS]\r\naddMIN=3\r\n", "MinMaxValues", "AddMin", 7, 3 },
        { "blanks around names", "  [ S ]\t\r\n  K\t =  4\r\n", "S", "K", 7, 4 },
        { "first of duplicate keys", "[S]\r\nK=1\r\nK=2\r\n", "S", "K", 7, 1 },
        { "first of duplicate sections", "[S]\r\nK=1\r\n[s]\r\nK=2\r\n", "S", "K", 7, 1 },
        { "only the first section counts", "[S]\r\nL=1\r\n[S]\r\nK=2\r\n", "S", "K", 7, 7 },
        { "comment", "[S]\r\n;K=1\r\n  ; K=2\r\nK=3\r\n", "S", "K", 7, 3 },
        { "key of another section", "[S]\r\n[T]\r\nK=1\r\n", "S", "K", 7, 7 },
        { "key before any section", "K=1\r\n[S]\r\n", "S", "K", 7, 7 },
        { "LF", "[S]\nK=5\n", "S", "K", 7, 5 },
        { "byte-order mark", "\xEF\xBB\xBF[S]\r\nK=5\r\n", "S", "K", 7, 5 },
        { "byte-order mark and blanks", "\xEF\xBB\xBF  [S]\nK=5\n", "S", "K", 7, 5 },
        { "lone CR", "[S]\rK=5\r", "S", "K", 7, 5 },
        { "no final line end", "[S]\r\nK=5", "S", "K", 7, 5 },
        { "no line ends at all", "[S]K=5 [T] K=6", "S", "K", 7, 7 },
        { "header without ] ends the section", "[S]\r\n[T\r\nK=5\r\n", "S", "K", 7, 7 },
        { "header without ] names nothing", "[S\r\nK=5\r\n", "S", "K", 7, 7 },
        { "NUL ends digits", "[S]\nK=4\0"s + "7\n", "S", "K", 7, 4 },
        { "binary garbage", "\0\xff\x01[\0]=\r\r\n\x80=\0\n[S]\nK=6\n\0\0\xfe["s, "S", "K", 7, 6 },
        { "megabyte line", "[S]\n" + megabyte + "\nK=9\n", "S", "K", 7, 9 },
        { "megabyte without line ends", "[S]" + megabyte + "K=9", "S", "K", 7, 7 },
    };
    for (const IntegerCase& test : cases) {
        SCOPED_TRACE(test.name);
        std::string file = path("case.ini");
        // Without this a case with no text would read the file left by the case before it.
        // Removing a file that does not exist is not an error.
        fs::remove(file);
        if (test.text)
            write_file(file, *test.text);
        EXPECT_EQ(GetPrivateProfileInt(test.section, test.key, test.default_value, file), test.expected);
    }
}

// The buffer is filled with a known character before the calls, so the comparisons show which
// bytes were written as well as what was returned.
TEST_F(ProfileTest, StringReadsTruncateAndKeepTheRestOfTheBuffer)
{
    std::string long_value;
    for (int i = 0; i < 200; ++i)
        long_value += static_cast<char>('a' + i % 26);
    std::string file = path("strings.ini");
    write_file(file, "[ReportFile]\r\nLong=" + long_value + "\r\nPadded=  my report.rpt \t\r\nCut=ab\0cd\r\n"s);

    // Filled with blanks as the program does: only the value and its NUL land.
    std::string buffer(150, ' ');
    // The size counts the closing NUL, so 150 bytes hold 149 of the 200 characters, and the return
    // value is 149.
    EXPECT_EQ(GetPrivateProfileString("ReportFile", "Long", "numbrio.rpt", buffer.data(), 150, file), 149);
    EXPECT_EQ(buffer.substr(0, 149), long_value.substr(0, 149));
    EXPECT_EQ(buffer[149], '\0');

    buffer.assign(150, ' ');
    EXPECT_EQ(GetPrivateProfileString("ReportFile", "Report", "numbrio.rpt", buffer.data(), 150, file), 11);
    // The default is copied by the same rules as a stored value: 11 characters, one NUL and 138
    // untouched blanks make up the 150.
    EXPECT_EQ(buffer, "numbrio.rpt"s + '\0' + std::string(138, ' '));

    buffer.assign(150, ' ');
    // Blanks and tabs around the stored value are dropped while the blank inside it stays, which
    // leaves 13 characters.
    EXPECT_EQ(GetPrivateProfileString("ReportFile", "Padded", "", buffer.data(), 150, file), 13);
    EXPECT_EQ(buffer, "my report.rpt"s + '\0' + std::string(136, ' '));

    // A NUL in the file ends the value, so "ab\0cd" reads as "ab".
    EXPECT_EQ(read_string("ReportFile", "Cut", file), "ab");
    EXPECT_EQ(read_string("ReportFile", "Long", path("missing.ini")), "<missing>");

    buffer.assign(4, '#');
    // A default that is too long is cut like a value: "default" in 4 bytes becomes "def" and a
    // NUL.
    EXPECT_EQ(GetPrivateProfileString("ReportFile", "Missing", "default", buffer.data(), 4, file), 3);
    EXPECT_EQ(buffer, "def"s + '\0');
    EXPECT_EQ(GetPrivateProfileString("ReportFile", "Long", "", buffer.data(), 1, file), 0);
    // The buffer still held "def" and its NUL from the call before. With room for one byte only
    // the NUL is stored, over the d, and the other three bytes stay.
    EXPECT_EQ(buffer, "\0ef\0"s);
}

// A name that could not be found again after a write must be refused in both directions: the read
// gives the default and the write returns false. The file holds [S] and K=1, so a name wrongly cut
// or trimmed to S and K would show up as 1 instead of 7.
TEST_F(ProfileTest, NamesThatCannotBeStoredReadTheDefaultAndAreNotWritten)
{
    const std::string original = "[S]\r\nK=1\r\n";
    std::string file = path("names.ini");
    write_file(file, original);
    // clang-format off
    const std::vector<std::pair<std::string, std::string>> names = {
        { "", "K" }, { "S", "" }, { "  ", "K" }, { "S\0x"s, "K" }, { "S", "K\0"s }, { "S", "K=" }, { "S]", "K" },
    };
    // clang-format on
    for (const auto& [section, key] : names) {
        // PrintToString quotes and escapes the names, so blanks and NULs can be seen in a failure
        // message.
        SCOPED_TRACE(testing::PrintToString(section) + " " + testing::PrintToString(key));
        EXPECT_EQ(GetPrivateProfileInt(section, key, 7, file), 7);
        EXPECT_FALSE(WritePrivateProfileString(section, key, "2", file));
    }
    // Stored as it stands, this value would add a second line, L=3, to the section.
    EXPECT_FALSE(WritePrivateProfileString("S", "K", "2\r\nL=3", file));
    EXPECT_FALSE(WritePrivateProfileString("S", "K", "2\0"s, file));
    EXPECT_FALSE(WritePrivateProfileString("S", "K", "2", ""));
    // A C string call would stop at the NUL and open the real file, where K is 1. Reading 7 shows
    // that the name is not shortened that way.
    EXPECT_EQ(GetPrivateProfileInt("S", "K", 7, file + "\0x"s), 7);
    // One comparison after all the refused writes is enough, because a change by an earlier one
    // would still be there.
    EXPECT_EQ(read_file(file), original);
}

struct EditCase {
    std::string name;
    std::optional<std::string> before; // no file at all when empty
    std::string section;
    std::string key;
    std::string value;
    // The complete file after the write, byte for byte, including line ends and any byte-order
    // mark.
    std::string after;
};

// A replaced line loses the blanks around its key and value but keeps the key's spelling from the
// file and its own line end: "  AddMin = 3 " written through ADDMIN becomes "AddMin=-7". A new key
// goes after the section's last filled line, ahead of the empty lines that close the section.
TEST_F(ProfileTest, WritesChangeOnlyTheLineTheyMust)
{
    // Added lines use the first line end found in the file, or CR LF when there is none, so ";
    // a\n[A]\r\nX=1\r\n" gains "Z=3\n". A last line without an end is given one before anything is
    // added after it. A new section is set off by one empty line, unless the text already ends in
    // one or holds nothing before the header but a byte-order mark.
    const std::vector<EditCase> cases = {
        { "replace keeps every other byte",
            "; settings\r\nstray=1\n[MinMaxValues]\r\n  AddMin = 3 \r\n; keep me\rUnknown=x\r\n\r\n[Other]\nAddMin=9",
            "minmaxvalues", "ADDMIN", "-7",
            "; settings\r\nstray=1\n[MinMaxValues]\r\nAddMin=-7\r\n; keep me\rUnknown=x\r\n\r\n[Other]\nAddMin=9" },
        { "replace keeps a LF line end", "[S]\nK=1\nL=2\n", "S", "K", "15", "[S]\nK=15\nL=2\n" },
        { "replace the last line without line end", "[S]\r\nK=1", "S", "K", "2", "[S]\r\nK=2" },
        { "new key after the last filled line", "[A]\r\nX=1\r\n; note\r\n\r\n \t\r\n[B]\r\nY=2\r\n", "A", "Z", "3",
            "[A]\r\nX=1\r\n; note\r\nZ=3\r\n\r\n \t\r\n[B]\r\nY=2\r\n" },
        { "new key in an empty section", "[A]\r\n[B]\r\n", "A", "Z", "3", "[A]\r\nZ=3\r\n[B]\r\n" },
        { "new key after a line without end", "[A]\r\nX=1", "A", "Z", "3", "[A]\r\nX=1\r\nZ=3\r\n" },
        { "new key among lone CRs", "[A]\rX=1\r[B]\r", "A", "Z", "3", "[A]\rX=1\rZ=3\r[B]\r" },
        { "new key among LFs", "[A]\nX=1\n[B]\n", "A", "Z", "3", "[A]\nX=1\nZ=3\n[B]\n" },
        { "new key after a LF line without end", "[A]\nX=1", "A", "Z", "3", "[A]\nX=1\nZ=3\n" },
        { "new section among LFs", "[A]\nX=1\n", "B", "Y", "2", "[A]\nX=1\n\n[B]\nY=2\n" },
        { "new section among lone CRs, no final end", "[A]\rX=1", "B", "Y", "2", "[A]\rX=1\r\r[B]\rY=2\r" },
        { "the first line end decides", "; a\n[A]\r\nX=1\r\n", "A", "Z", "3", "; a\n[A]\r\nX=1\r\nZ=3\n" },
        { "byte-order mark: the first section is found", "\xEF\xBB\xBF[S]\r\nK=1\r\n", "S", "K", "2",
            "\xEF\xBB\xBF[S]\r\nK=2\r\n" },
        { "byte-order mark alone", "\xEF\xBB\xBF", "S", "K", "2", "\xEF\xBB\xBF[S]\r\nK=2\r\n" },
        { "byte-order mark and LF", "\xEF\xBB\xBF[S]\nK=1\n", "T", "L", "2", "\xEF\xBB\xBF[S]\nK=1\n\n[T]\nL=2\n" },
        { "a mark later on is text", "[S]\r\n\xEF\xBB\xBF[T]\r\nK=1\r\n", "T", "K", "2",
            "[S]\r\n\xEF\xBB\xBF[T]\r\nK=1\r\n\r\n[T]\r\nK=2\r\n" },
        { "first of duplicate sections", "[A]\r\nX=1\r\n[a]\r\nZ=0\r\n", "A", "Z", "5",
            "[A]\r\nX=1\r\nZ=5\r\n[a]\r\nZ=0\r\n" },
        { "new section at the end", "[A]\r\nX=1\r\n", "B", "Y", "2", "[A]\r\nX=1\r\n\r\n[B]\r\nY=2\r\n" },
        { "new section, no final line end", "[A]\r\nX=1", "B", "Y", "2", "[A]\r\nX=1\r\n\r\n[B]\r\nY=2\r\n" },
        { "new section after an empty line", "[A]\r\nX=1\r\n\r\n", "B", "Y", "2", "[A]\r\nX=1\r\n\r\n[B]\r\nY=2\r\n" },
        { "new section in an empty file", "", "B", "Y", "2", "[B]\r\nY=2\r\n" },
        { "new file", std::nullopt, " B ", " Y ", "2", "[B]\r\nY=2\r\n" },
        { "keys before any section stay", "Y=1\r\n", "B", "Y", "2", "Y=1\r\n\r\n[B]\r\nY=2\r\n" },
        { "header without ] is not reused", "[B\r\nY=1\r\n", "B", "Y", "2", "[B\r\nY=1\r\n\r\n[B]\r\nY=2\r\n" },
        { "empty value", "[B]\r\nY=1\r\n", "B", "Y", "", "[B]\r\nY=\r\n" },
    };
    for (const EditCase& test : cases) {
        SCOPED_TRACE(test.name);
        std::string file = path("edit.ini");
        fs::remove(file);
        if (test.before)
            write_file(file, *test.before);
        EXPECT_TRUE(WritePrivateProfileString(test.section, test.key, test.value, file));
        EXPECT_EQ(read_file(file), test.after);
        // Reads with the names as the case gives them, so the letter case and the blanks that the
        // write accepted must work for the read too.
        EXPECT_EQ(read_string(test.section, test.key, file), test.value);
        // Nothing but the profile may remain in the folder, so a helper file used during the write
        // would fail here.
        EXPECT_EQ(entries(), std::vector<std::string> { "edit.ini" });
    }
}

// Builds a whole settings file one key at a time, which makes each write work on the result of the
// one before, then changes a key in the middle of it.
TEST_F(ProfileTest, SavedSettingsReadBack)
{
    std::string file = path("numbrio.ini");
    // clang-format off
    const std::vector<std::pair<std::string, int>> bounds = {
        { "AddMin", 0 }, { "AddMax", 20 }, { "SubMin", -7 }, { "SubMax", 20 },
        { "MulMin", 0 }, { "MulMax", 10 }, { "DivMin", -32768 }, { "DivMax", 32767 },
    };
    // clang-format on
    for (const auto& [key, number] : bounds)
        ASSERT_TRUE(WritePrivateProfileString("MinMaxValues", key, std::to_string(number), file));
    ASSERT_TRUE(WritePrivateProfileString("Operations", "Type", "15", file));
    // The read returns an unsigned 16-bit number, and the cast brings the sign back: -7 is read as
    // 65529 and becomes -7 again.
    for (const auto& [key, number] : bounds)
        EXPECT_EQ(static_cast<int16_t>(GetPrivateProfileInt("MinMaxValues", key, 99, file)), number) << key;
    // Keys stand in the order they were first written, and the second section follows after one
    // empty line.
    EXPECT_EQ(read_file(file),
        "[MinMaxValues]\r\nAddMin=0\r\nAddMax=20\r\nSubMin=-7\r\nSubMax=20\r\nMulMin=0\r\nMulMax=10\r\n"
        "DivMin=-32768\r\nDivMax=32767\r\n\r\n[Operations]\r\nType=15\r\n");

    // The section is no longer the last one in the file, so this write has to replace a line in
    // the middle and leave [Operations] usable.
    ASSERT_TRUE(WritePrivateProfileString("MinMaxValues", "SubMin", "3", file));
    EXPECT_EQ(GetPrivateProfileInt("MinMaxValues", "SubMin", 99, file), 3);
    EXPECT_EQ(entries(), std::vector<std::string> { "numbrio.ini" });
}

TEST_F(ProfileTest, ReplacingKeepsPermissionsAndLinks)
{
    std::string target = path("target.ini");
    std::string link = path("link.ini");
    write_file(target, "[S]\r\nK=1\r\n");
    // chmod sets the mode regardless of the umask. Group write is a bit that a usual umask takes
    // from a new file, so a file put in the old one's place would lose it unless the mode was
    // carried over.
    ASSERT_EQ(chmod(target.c_str(), 0664), 0);
    fs::create_symlink(target, link);

    // The write goes through the link. Putting a new file at the link's own path would turn the
    // link into a plain file and leave the target at K=1.
    EXPECT_TRUE(WritePrivateProfileString("S", "K", "2", link));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read_file(target), "[S]\r\nK=2\r\n");
    struct stat status {};
    ASSERT_EQ(stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0664u);
    EXPECT_EQ(entries(), (std::vector<std::string> { "link.ini", "target.ini" }));
}

TEST_F(ProfileTest, FailedWritesLeaveTheOldFile)
{
    // Permission bits do not stop root, so the failures come from the file
    // system's shape and from a file size limit, which bind everyone.
    std::string plain = path("plain");
    write_file(plain, "not a folder");
    // The parent in this path is a regular file, so neither a file nor a folder can be made under
    // it.
    EXPECT_FALSE(WritePrivateProfileString("S", "K", "1", plain + "/x.ini"));
    EXPECT_EQ(read_file(plain), "not a folder");

    std::string folder = path("folder.ini");
    fs::create_directory(folder);
    // The file inside shows that the failed write neither emptied nor replaced the folder.
    write_file(folder + "/inside", "kept");
    EXPECT_FALSE(WritePrivateProfileString("S", "K", "1", folder));
    EXPECT_EQ(read_file(folder + "/inside"), "kept");

    const std::string original = "[S]\r\nK=1\r\n";
    std::string file = path("big.ini");
    write_file(file, original);
    rlimit old_limit {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    rlimit small_limit = old_limit;
    // Only the soft limit is lowered, because a process without privileges may raise that again up
    // to the hard limit. The 10 bytes of the original fit in 64, while the value of 1000
    // characters cannot.
    small_limit.rlim_cur = 64;
    // Growing a file past the limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored the write call fails with an error instead, and that is the path under test.
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small_limit), 0);
    // The result is kept and checked only after the limit and the handler are back, so a failure
    // message is not written under the small limit.
    bool written = WritePrivateProfileString("S", "K", std::string(1000, 'v'), file);
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_FALSE(written);
    EXPECT_EQ(read_file(file), original);

    // The listing also shows that no half-written file stays behind after the failures.
    EXPECT_EQ(entries(), (std::vector<std::string> { "big.ini", "folder.ini", "plain" }));
}

// Restores an environment variable when the test ends.
class SavedVariable {
public:
    explicit SavedVariable(const char* name)
        : m_name(name)
    {
        // The text is copied at once, since a later setenv or unsetenv may invalidate the pointer
        // that getenv returned.
        if (const char* value = std::getenv(name))
            m_value = value;
    }
    ~SavedVariable()
    {
        // A variable that was not set is removed again, because unset and set to an empty text are
        // different states.
        if (m_value)
            setenv(m_name, m_value->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the string literals used
    // here do.
    const char* m_name;
    std::optional<std::string> m_value;
};

// A bare name goes to the numbrio folder under the configuration folder, and a name with a slash
// is used as it stands. The saved variables are restored by their destructors, so a fatal
// assertion that leaves the test early cannot leak the changed environment into other tests.
TEST_F(ProfileTest, BareNamesLiveInTheConfigFolder)
{
    SavedVariable saved_config("XDG_CONFIG_HOME");
    SavedVariable saved_home("HOME");
    std::string config = path("config");
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);

    std::string expected = config + "/numbrio/numbrio.ini";
    EXPECT_EQ(platform::profile_path("numbrio.ini"), expected);
    EXPECT_EQ(platform::profile_path("./numbrio.ini"), "./numbrio.ini");
    EXPECT_EQ(platform::profile_path("/elsewhere/numbrio.ini"), "/elsewhere/numbrio.ini");

    EXPECT_EQ(GetPrivateProfileInt("S", "K", 3, "numbrio.ini"), 3);
    EXPECT_EQ(read_string("S", "K", "numbrio.ini"), "<missing>");
    // Reading must not create anything: the folder is still absent after both reads and appears
    // only with the first write, which has to make two levels.
    EXPECT_FALSE(fs::exists(config));

    EXPECT_TRUE(WritePrivateProfileString("S", "K", "4", "numbrio.ini"));
    EXPECT_EQ(read_file(expected), "[S]\r\nK=4\r\n");
    EXPECT_EQ(GetPrivateProfileInt("S", "K", 3, "numbrio.ini"), 4);
    // umask gives the old mask only while setting a new one, so it is set to 0 for a moment and
    // put straight back.
    mode_t mask = umask(0);
    umask(mask);
    struct stat status {};
    ASSERT_EQ(stat((config + "/numbrio").c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    // The new folder has mode 0755 less the bits the mask takes away; a mask of 027, for example,
    // leaves 0750.
    EXPECT_EQ(status.st_mode & 0777, 0755u & ~mask);

    std::string home = path("home");
    setenv("HOME", home.c_str(), 1);
    // An empty or relative XDG_CONFIG_HOME counts as not set, and the path falls back to .config
    // under HOME.
    for (const char* unusable : { "", "relative/config" }) {
        setenv("XDG_CONFIG_HOME", unusable, 1);
        EXPECT_EQ(platform::profile_path("numbrio.ini"), home + "/.config/numbrio/numbrio.ini") << unusable;
    }
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(platform::profile_path("numbrio.ini"), home + "/.config/numbrio/numbrio.ini");
    // With HOME gone as well, the home folder comes from the user's entry in the password
    // database.
    unsetenv("HOME");
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(platform::profile_path("numbrio.ini"), std::string(user->pw_dir) + "/.config/numbrio/numbrio.ini");
}

// Random texts made of the pieces the syntax cares about: whatever a file
// holds, a write must read back and must leave the other keys as they were.
TEST(ProfileFileTest, AnyTextTakesAWriteAndKeepsOtherKeys)
{
    // clang-format off
    const std::vector<std::string> pieces = {
        "[S]", "[T]", "[s", "]", "K=", "L=", "=", ";", " ", "x", "1", "\r", "\n", "\r\n", "\0"s, "\xff",
    };
    // clang-format on
    std::mt19937 random(20240601);
    // The generator starts from a fixed seed, so a failing round comes back on the next run. The
    // distributions may draw differently in another standard library, so the texts need not be the
    // same everywhere.
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        // Zero pieces is a valid draw and tests the empty text.
        int count = std::uniform_int_distribution<int>(0, 30)(random);
        for (int i = 0; i < count; ++i)
            text += pieces[std::uniform_int_distribution<size_t>(0, pieces.size() - 1)(random)];
        SCOPED_TRACE(testing::PrintToString(text));

        // Both objects parse the same text and only one is changed, so the other answers what each
        // remaining key read before the write.
        platform::ProfileFile before(text);
        platform::ProfileFile after(text);
        after.set_value("S", "K", "v");
        EXPECT_EQ(after.value("S", "K"), std::optional<std::string_view>("v"));
        for (const char* section : { "S", "T" }) {
            for (const char* key : { "K", "L" }) {
                // The loop variables are char pointers, and comparing them with std::string
                // compares the characters, not the addresses. S with K is skipped, since that is
                // the pair just written.
                if (section != std::string("S") || key != std::string("K")) {
                    // An absent key must stay absent too: two empty optionals are equal, and a
                    // value on one side only fails.
                    EXPECT_EQ(after.value(section, key), before.value(section, key)) << section << key;
                }
            }
        }
    }
}

} // namespace
