#include "platform/system/AtomicFile.h"
#include "platform/system/Profile.h"
#include "support/FileFaults.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace platform;
namespace fs = std::filesystem;

namespace {

const std::string OLD = "; kept\r\n[Operations]\r\nType=3\r\n";
const std::string NEW = "; kept\r\n[Operations]\r\nType=12\r\n";

bool save(const fs::path& file) { return WritePrivateProfileString("Operations", "Type", "12", file.string()); }

std::vector<std::string> names_in(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string command_output(const std::string& command)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return output;
    char chunk[256];
    while (size_t count = std::fread(chunk, 1, sizeof chunk, pipe))
        output.append(chunk, count);
    pclose(pipe);
    return output;
}

// The access list as a user reads it, entries and mask.
std::string access_list(const fs::path& file) { return command_output("getfacl --omit-header --absolute-names " + file.string() + " 2>&1"); }

std::string attribute(const fs::path& file, const char* name)
{
    char value[256];
    ssize_t size = getxattr(file.c_str(), name, value, sizeof value);
    return size < 0 ? "<none>" : std::string(value, static_cast<size_t>(size));
}

// A process that has ended, whose number no running process has.
pid_t ended_process()
{
    pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

// A settings file with an entry for another user in its access list and an
// attribute of the user's own; skipped where the file system takes neither.
class ProfileAttributesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_file = m_folder.cwd() / "numbrio.ini";
        TempFolder::write(m_file, OLD);
        chmod(m_file.c_str(), 0640);
        if (system("command -v setfacl >/dev/null") != 0)
            GTEST_SKIP() << "setfacl is not installed (Debian's acl package)";
        if (setxattr(m_file.c_str(), "user.numbrio", "mine", 4, 0) != 0)
            GTEST_SKIP() << "the file system under " << m_folder.cwd() << " takes no user. attributes";
        ASSERT_EQ(system(("setfacl -m u:12345:rw " + m_file.string()).c_str()), 0);
        m_list = access_list(m_file);
        ASSERT_NE(m_list.find("user:12345:rw-"), std::string::npos) << m_list;
        m_before = status_of();
    }

    struct stat status_of() const
    {
        struct stat status {};
        EXPECT_EQ(stat(m_file.c_str(), &status), 0);
        return status;
    }

    void expect_attributes_kept()
    {
        EXPECT_EQ(access_list(m_file), m_list);
        EXPECT_EQ(attribute(m_file, "user.numbrio"), "mine");
        struct stat after = status_of();
        EXPECT_EQ(after.st_mode & 07777, m_before.st_mode & 07777);
        EXPECT_EQ(after.st_uid, m_before.st_uid);
        EXPECT_EQ(after.st_gid, m_before.st_gid);
    }

    TempFolder m_folder;
    fs::path m_file;
    std::string m_list;
    struct stat m_before {};
};

} // namespace

// Save dropped the access list and the attribute, and the group's bits took
// the old list's mask, so the other user could no longer write the file.
TEST_F(ProfileAttributesTest, SaveKeepsTheAccessListAndEveryAttribute)
{
    for (bool unnamed : { true, false }) {
        SCOPED_TRACE(unnamed ? "unnamed new file" : "named new file");
        TempFolder::write(m_file, OLD);
        FileFaults calls;
        if (!unnamed)
            calls.without_unnamed_files();
        FileOpsOverride in_place(calls);
        EXPECT_TRUE(save(m_file));
        EXPECT_EQ(TempFolder::read(m_file), NEW);
        expect_attributes_kept();
        EXPECT_EQ(names_in(m_folder.cwd()), std::vector<std::string> { "numbrio.ini" });
    }
}

// What the new file cannot be given, the old one keeps: the file stays as it
// was, with all it had.
TEST_F(ProfileAttributesTest, AnAttributeThatCannotBeKeptLeavesTheFileAsItWas)
{
    const std::pair<const char*, std::function<void(FileFaults&)>> faults[] = {
        { "an attribute refused", [](FileFaults& f) { f.fail(FileCall::fsetxattr, EPERM, 0); } },
        { "the list of names unreadable", [](FileFaults& f) { f.fail(FileCall::flistxattr, EIO); } },
        { "a value unreadable", [](FileFaults& f) { f.fail(FileCall::fgetxattr, EIO); } },
        { "an owner refused", [](FileFaults& f) { f.fail(FileCall::fchown, EPERM, 0); } },
        { "the mode refused", [](FileFaults& f) { f.fail(FileCall::fchmod, EPERM, 0); } },
    };
    ASSERT_EQ(chown(m_file.c_str(), 4321, 4321), 0) << "an owner the new file has to be given";
    m_before = status_of();
    for (const auto& [step, inject] : faults) {
        SCOPED_TRACE(step);
        FileFaults faulty;
        inject(faulty);
        FileOpsOverride in_place(faulty);
        EXPECT_FALSE(save(m_file));
        EXPECT_EQ(TempFolder::read(m_file), OLD);
        expect_attributes_kept();
        EXPECT_EQ(status_of().st_ino, m_before.st_ino);
        EXPECT_EQ(names_in(m_folder.cwd()), std::vector<std::string> { "numbrio.ini" });
    }
}

// A link that led nowhere was replaced by a plain file and its target never
// made; now every link is written through, and the link stays.
TEST(ProfileLinks, SaveWritesThroughEveryLinkToItsTarget)
{
    struct LinkCase {
        const char* name;
        std::function<void(const fs::path& folder)> make; // makes folder/numbrio.ini
        const char* target;                                 // where the text lands, under folder
        std::string old_target;                             // "" when it did not exist
    };
    const LinkCase cases[] = {
        { "to a file", [](const fs::path& f) { TempFolder::write(f / "real.ini", OLD), fs::create_symlink(f / "real.ini", f / "numbrio.ini"); },
            "real.ini", OLD },
        { "dangling, absolute", [](const fs::path& f) { fs::create_symlink(f / "made.ini", f / "numbrio.ini"); }, "made.ini", "" },
        { "dangling, relative, into a folder",
            [](const fs::path& f) { fs::create_directory(f / "sub"), fs::create_symlink("sub/made.ini", f / "numbrio.ini"); },
            "sub/made.ini", "" },
        { "a chain ending nowhere",
            [](const fs::path& f) { fs::create_symlink("second", f / "numbrio.ini"), fs::create_symlink("made.ini", f / "second"); },
            "made.ini", "" },
    };
    for (const LinkCase& test : cases) {
        SCOPED_TRACE(test.name);
        TempFolder folder;
        test.make(folder.cwd());
        fs::path link = folder.cwd() / "numbrio.ini";
        EXPECT_TRUE(save(link));
        EXPECT_TRUE(fs::is_symlink(link));
        std::string expected = test.old_target.empty() ? "[Operations]\r\nType=12\r\n" : NEW;
        EXPECT_EQ(TempFolder::read(folder.cwd() / test.target), expected);
        EXPECT_EQ(GetPrivateProfileInt("Operations", "Type", 0, link.string()), 12);
    }
}

TEST(ProfileLinks, LinksThatGoRoundAreNotWritten)
{
    TempFolder folder;
    fs::path link = folder.cwd() / "numbrio.ini";
    fs::create_symlink("other", link);
    fs::create_symlink("numbrio.ini", folder.cwd() / "other");
    EXPECT_FALSE(save(link));
    EXPECT_EQ(names_in(folder.cwd()), (std::vector<std::string> { "numbrio.ini", "other" }));
}

// Save puts a new file in the old one's place, so a second name of the old
// file goes on naming the old text, as the manual says.
TEST(ProfileLinks, AHardLinkKeepsTheOldText)
{
    TempFolder folder;
    fs::path file = folder.cwd() / "numbrio.ini";
    TempFolder::write(file, OLD);
    fs::create_hard_link(file, folder.cwd() / "second.ini");
    EXPECT_TRUE(save(file));
    EXPECT_EQ(TempFolder::read(file), NEW);
    EXPECT_EQ(TempFolder::read(folder.cwd() / "second.ini"), OLD);
}

// Every crashed Save left a numbrio.ini.tmp-HOST-PID behind for good. Save
// now removes those of this machine's processes that are gone, and nothing
// else: not another machine's, whose process numbers say nothing here, nor
// one of the pattern without a machine's name.
TEST(ProfileTemporaries, SaveRemovesOnlyTheStaleNamesOfItsOwnPattern)
{
    for (bool unnamed : { true, false }) {
        SCOPED_TRACE(unnamed ? "unnamed new file" : "named new file");
        TempFolder folder;
        fs::path file = folder.cwd() / "numbrio.ini";
        TempFolder::write(file, OLD);
        pid_t dead = ended_process();
        std::string ours = temporary_name_of("numbrio.ini", dead);
        std::string host = ours.substr(std::string("numbrio.ini.tmp-").size());
        host.resize(host.rfind('-'));
        const std::vector<std::string> kept = {
            temporary_name_of("numbrio.ini", getppid()),
            ours + "x",
            "numbrio.ini.tmp-",
            "numbrio.ini.tmp-abc",
            "numbrio.ini.tmp-" + std::to_string(dead),
            "numbrio.ini.tmp-" + host + "x-" + std::to_string(dead),
            "numbrio.ini.tmp-other-" + host + "-" + std::to_string(dead),
            "numbrio.ini.old-" + std::to_string(dead),
            temporary_name_of("other.ini", dead),
        };
        for (const std::string& name : kept)
            TempFolder::write(folder.cwd() / name, "not ours to remove");
        TempFolder::write(folder.cwd() / ours, "[Operations]\r\nType=1\r\n");
        std::string folder_of_that_name = temporary_name_of("numbrio.ini", ended_process());
        fs::create_directory(folder.cwd() / folder_of_that_name);

        FileFaults calls;
        if (!unnamed)
            calls.without_unnamed_files();
        FileOpsOverride in_place(calls);
        EXPECT_TRUE(save(file));
        EXPECT_EQ(TempFolder::read(file), NEW);
        std::vector<std::string> expected = kept;
        expected.push_back("numbrio.ini");
        expected.push_back(folder_of_that_name);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names_in(folder.cwd()), expected);
        for (const std::string& name : kept)
            EXPECT_EQ(TempFolder::read(folder.cwd() / name), "not ours to remove") << name;
    }
}

// A settings file is read only when it is a regular file of a sane size;
// anything else reads as damaged, with every default, at once, and Save
// leaves it alone. A sparse file of 100 GB once made the program reserve
// its whole size and abort.
TEST(ProfileLimits, OnlyARegularFileOfASaneSizeIsRead)
{
    TempFolder folder;
    auto sized = [&](const char* name, off_t size) {
        fs::path file = folder.cwd() / name;
        std::string tail = "\n[Operations]\nType=5\n";
        int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        EXPECT_GE(descriptor, 0);
        EXPECT_EQ(ftruncate(descriptor, size - static_cast<off_t>(tail.size())), 0);
        EXPECT_EQ(pwrite(descriptor, tail.data(), tail.size(), size - static_cast<off_t>(tail.size())),
            static_cast<ssize_t>(tail.size()));
        close(descriptor);
        return file;
    };
    fs::path at_limit = sized("at-limit.ini", PROFILE_SIZE_LIMIT);
    EXPECT_EQ(GetPrivateProfileInt("Operations", "Type", 15, at_limit.string()), 5) << "a file of the limit is read whole";

    fs::path fifo = folder.cwd() / "fifo.ini";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const std::vector<fs::path> damaged = {
        sized("past-limit.ini", PROFILE_SIZE_LIMIT + 1),
        sized("sparse.ini", off_t { 100 } << 30),
        fifo,
        "/dev/zero",
        folder.cwd(),
    };
    for (const fs::path& file : damaged) {
        SCOPED_TRACE(file.string());
        struct stat before {};
        ASSERT_EQ(stat(file.c_str(), &before), 0);
        EXPECT_EQ(GetPrivateProfileInt("Operations", "Type", 15, file.string()), 15);
        EXPECT_FALSE(save(file));
        struct stat after {};
        ASSERT_EQ(stat(file.c_str(), &after), 0);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_ino, before.st_ino);
    }
}
