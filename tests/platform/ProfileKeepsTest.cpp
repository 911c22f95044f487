#include "support/FileFaults.h"
#include "platform/system/Profile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

constexpr uid_t NOBODY = 65534;

// Runs a write as an ordinary user, whose permissions the system checks:
// root passes every check, so it gives root up in a child first.
bool as_ordinary_user(const std::function<bool()>& write)
{
    if (geteuid() != 0)
        return write();
    pid_t child = fork();
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(NOBODY) != 0 || setuid(NOBODY) != 0)
            _exit(3);
        _exit(write() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 3) << "could not become an ordinary user";
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct stat status_of(const std::filesystem::path& path)
{
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status;
}

// A folder the ordinary user may make files in, holding one settings file.
class ProfileKeepsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_shared = m_folder.cwd() / "shared";
        std::filesystem::create_directory(m_shared);
        m_file = m_shared / "numbrio.ini";
        TempFolder::write(m_file, ORIGINAL);
        chmod(m_folder.cwd().parent_path().c_str(), 0755);
        chmod(m_folder.cwd().c_str(), 0755);
        if (geteuid() == 0) {
            ASSERT_EQ(chown(m_shared.c_str(), NOBODY, NOBODY), 0);
            ASSERT_EQ(chown(m_file.c_str(), NOBODY, NOBODY), 0);
        }
    }

    static constexpr const char* ORIGINAL = "; kept\r\n[Operations]\r\nType=3\r\n";
    TempFolder m_folder;
    std::filesystem::path m_shared;
    std::filesystem::path m_file;
};

} // namespace

// The write went to a new file renamed over the old one, so a file the user
// had made read-only was replaced all the same, in a folder they may write.
TEST_F(ProfileKeepsTest, AReadOnlyFileIsNotWritten)
{
    ASSERT_EQ(chmod(m_file.c_str(), 0444), 0);
    std::string file = m_file.string();
    EXPECT_FALSE(as_ordinary_user([&] { return WritePrivateProfileString("Operations", "Type", "12", file); }));
    EXPECT_FALSE(as_ordinary_user([&] {
        ProfileBatch batch(file);
        WritePrivateProfileString("Operations", "Type", "12", file);
        WritePrivateProfileString("MinMaxValues", "AddMin", "1", file);
        return batch.commit();
    }));
    EXPECT_EQ(TempFolder::read(m_file), ORIGINAL);
    EXPECT_EQ(status_of(m_file).st_mode & 07777, 0444u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_shared), {}), 1);
}

// A group the user is not in cannot be given to a new file. The file was
// written where it was instead: emptied, then filled, so a crash between
// the two left it empty. It is now left as it was, as a read-only one is.
TEST_F(ProfileKeepsTest, AFileWhoseGroupANewFileCannotHaveIsLeftAsItWas)
{
    ASSERT_EQ(chmod(m_file.c_str(), 0664), 0);
    if (geteuid() == 0) {
        ASSERT_EQ(chown(m_file.c_str(), NOBODY, 0), 0);
    }
    struct stat before = status_of(m_file);
    std::string file = m_file.string();
    EXPECT_FALSE(as_ordinary_user([&] { return WritePrivateProfileString("Operations", "Type", "12", file); }));
    EXPECT_EQ(TempFolder::read(m_file), ORIGINAL);
    struct stat after = status_of(m_file);
    EXPECT_EQ(after.st_mode & 07777, 0664u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_shared), {}), 1);
}

TEST_F(ProfileKeepsTest, RootKeepsAnotherUsersOwnerGroupAndMode)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may write a file of another user";
    ASSERT_EQ(chown(m_file.c_str(), 1234, 5678), 0);
    ASSERT_EQ(chmod(m_file.c_str(), 02604), 0);
    EXPECT_TRUE(WritePrivateProfileString("Operations", "Type", "12", m_file.string()));
    struct stat after = status_of(m_file);
    EXPECT_EQ(TempFolder::read(m_file), "; kept\r\n[Operations]\r\nType=12\r\n");
    EXPECT_EQ(after.st_uid, 1234u);
    EXPECT_EQ(after.st_gid, 5678u);
    EXPECT_EQ(after.st_mode & 07777, 02604u);
}

TEST_F(ProfileKeepsTest, ABatchReadsItsOwnWritesAndWritesOnceAtCommit)
{
    std::string file = m_file.string();
    FileFaults counted;
    FileOpsOverride in_place(counted);
    {
        ProfileBatch batch(file);
        EXPECT_EQ(GetPrivateProfileInt("Operations", "Type", 0, file), 3);
        EXPECT_TRUE(WritePrivateProfileString("Operations", "Type", "9", file));
        EXPECT_TRUE(WritePrivateProfileString("New", "Key", "v", file));
        EXPECT_EQ(GetPrivateProfileInt("Operations", "Type", 0, file), 9) << "the batch's own write";
        EXPECT_EQ(TempFolder::read(m_file), ORIGINAL) << "nothing on the disk before the commit";
        {
            // Another name is another file, written at once.
            ProfileBatch other(file + ".other");
            EXPECT_TRUE(WritePrivateProfileString("S", "K", "1", file + ".direct"));
            EXPECT_EQ(GetPrivateProfileInt("Operations", "Type", 0, file), 9) << "the outer batch still answers";
        }
        EXPECT_EQ(TempFolder::read(file + ".direct"), "[S]\r\nK=1\r\n");
        EXPECT_TRUE(batch.commit());
        EXPECT_EQ(TempFolder::read(m_file), "; kept\r\n[Operations]\r\nType=9\r\n\r\n[New]\r\nKey=v\r\n");
        EXPECT_TRUE(batch.commit()) << "nothing more to write";
        EXPECT_TRUE(WritePrivateProfileString("Operations", "Type", "4", file));
    }
    EXPECT_EQ(TempFolder::read(m_file), "; kept\r\n[Operations]\r\nType=9\r\n\r\n[New]\r\nKey=v\r\n")
        << "a write not committed is dropped";
    EXPECT_EQ(counted.readings_of(file), 1);
    EXPECT_EQ(counted.calls(FileCall::fsync), 4) << "the commit and the direct write, each a file and its folder";
}

TEST_F(ProfileKeepsTest, ANewFileMadeByABatchTakesASecondCommit)
{
    std::string file = (m_shared / "new.ini").string();
    ProfileBatch batch(file);
    EXPECT_EQ(GetPrivateProfileInt("S", "K", 7, file), 7);
    EXPECT_TRUE(WritePrivateProfileString("S", "K", "1", file));
    EXPECT_EQ(GetPrivateProfileInt("S", "K", 7, file), 1) << "a new file's own write reads back";
    EXPECT_TRUE(batch.commit());
    EXPECT_TRUE(WritePrivateProfileString("S", "K", "2", file));
    EXPECT_TRUE(batch.commit());
    EXPECT_EQ(TempFolder::read(file), "[S]\r\nK=2\r\n");
}
