#include "config/Settings.h"
#include "support/FileFaults.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <vector>

using platform::FileCall;
using platform::FileFaults;
using platform::FileOpsOverride;

namespace {

const std::string OLD_FILE = "; mine\r\n[MinMaxValues]\r\nAddMin=1\r\nAddMax=9\r\nSubMin=2\r\nSubMax=8\r\n"
                             "MulMin=3\r\nMulMax=7\r\nDivMin=4\r\nDivMax=6\r\n\r\n[Operations]\r\nType=5\r\n";
const std::string NEW_FILE = "; mine\r\n[MinMaxValues]\r\nAddMin=-7\r\nAddMax=30\r\nSubMin=2\r\nSubMax=8\r\n"
                             "MulMin=3\r\nMulMax=7\r\nDivMin=4\r\nDivMax=12\r\n\r\n[Operations]\r\nType=6\r\n";

std::vector<int16_t> settings() { return { W_ADDMIN, W_ADDMAX, W_SUBMIN, W_SUBMAX, W_MULMIN, W_MULMAX, W_DIVMIN, W_DIVMAX, W_TYPE }; }

void change_four_settings()
{
    W_ADDMIN = -7;
    W_ADDMAX = 30;
    W_DIVMAX = 12;
    W_TYPE = 6;
}

std::vector<std::string> names_in(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

struct SaveFault {
    const char* step;
    std::function<void(FileFaults&)> inject;
};

} // namespace

// Each step of a Save that can fail, failing: the file stays byte for byte,
// no half-made file is left beside it, the settings in memory stay as they
// were set, and nothing is said. The same Save then succeeds without the fault.
TEST(SettingsFaults, SaveThatFailsAtAnyStepLeavesTheOldFile)
{
    const SaveFault faults[] = {
        { "open to read", [](FileFaults& f) { f.fail(FileCall::open, EIO); } },
        { "read", [](FileFaults& f) { f.fail(FileCall::read, EIO); } },
        { "reading is refused", [](FileFaults& f) { f.fail(FileCall::open, EACCES); } },
        { "the file may not be written", [](FileFaults& f) { f.fail(FileCall::open, EACCES, 2); } },
        { "the file is on a read-only disk", [](FileFaults& f) { f.fail(FileCall::open, EROFS, 2); } },
        { "no new file: quota", [](FileFaults& f) { f.fail(FileCall::open, EDQUOT, 3); } },
        { "no new file: disk full", [](FileFaults& f) { f.fail(FileCall::open, ENOSPC, 3); } },
        { "status of the new file", [](FileFaults& f) { f.fail(FileCall::fstat, EIO, 2); } },
        { "mode of the new file", [](FileFaults& f) { f.fail(FileCall::fchmod, EIO); } },
        { "write", [](FileFaults& f) { f.fail(FileCall::write, EIO); } },
        { "a later write", [](FileFaults& f) { f.fill_disk_after(0), f.fail(FileCall::write, EINTR); } },
        { "disk full after 40 bytes", [](FileFaults& f) { f.fill_disk_after(40); } },
        { "disk full at once", [](FileFaults& f) { f.fill_disk_after(0); } },
        { "fsync", [](FileFaults& f) { f.fail(FileCall::fsync, EIO); } },
        { "fsync finds the disk full", [](FileFaults& f) { f.fail(FileCall::fsync, ENOSPC); } },
        { "close of the new file", [](FileFaults& f) { f.fail(FileCall::close, EIO, 2); } },
        { "rename", [](FileFaults& f) { f.fail(FileCall::rename, EXDEV); } },
        { "in place: write", [](FileFaults& f) { f.fail(FileCall::open, EACCES, 3), f.fail(FileCall::write, EIO); } },
        { "in place: fsync", [](FileFaults& f) { f.fail(FileCall::open, EPERM, 3), f.fail(FileCall::fsync, EIO); } },
        { "in place: emptying", [](FileFaults& f) { f.fail(FileCall::open, EACCES, 3), f.fail(FileCall::ftruncate, EIO); } },
    };
    for (const SaveFault& fault : faults) {
        SCOPED_TRACE(fault.step);
        TempFolder folder;
        std::filesystem::path file = folder.cwd() / "numbrio.ini";
        TempFolder::write(file, OLD_FILE);
        P_LOADSETTINGS();
        change_four_settings();
        std::vector<int16_t> in_memory = settings();
        {
            // The folder, since a new file may have no name until it is whole.
            FileFaults faulty(folder.cwd().string());
            fault.inject(faulty);
            FileOpsOverride in_place(faulty);
            P_SAVESETTINGS();
        }
        EXPECT_EQ(TempFolder::read(file), OLD_FILE);
        EXPECT_EQ(names_in(folder.cwd()), std::vector<std::string> { "numbrio.ini" });
        EXPECT_EQ(settings(), in_memory);
        P_SAVESETTINGS();
        EXPECT_EQ(TempFolder::read(file), NEW_FILE);
    }
}

// The nine writes once were nine replacements of the file; when the second
// failed, the file held a new AddMin beside the old AddMax.
TEST(SettingsFaults, NineWritesAreOneReplacement)
{
    TempFolder folder;
    std::filesystem::path file = folder.cwd() / "numbrio.ini";
    TempFolder::write(file, OLD_FILE);
    P_LOADSETTINGS();
    change_four_settings();
    FileFaults counted;
    counted.fail(FileCall::rename, EIO, 2);
    {
        FileOpsOverride in_place(counted);
        P_SAVESETTINGS();
    }
    EXPECT_EQ(counted.calls(FileCall::rename), 1);
    EXPECT_EQ(TempFolder::read(file), NEW_FILE);
    EXPECT_EQ(counted.readings_of(file.string()), 1);
    EXPECT_EQ(counted.calls(FileCall::fsync), 2) << "the new file and its folder";
}

// A settings file once cost a reading and a parse for each of the ten
// settings, and a Save nine more readings, nine fsyncs: 50 MB took seconds.
TEST(SettingsFaults, AFileOfAnySizeIsReadOncePerLoadAndOncePerSave)
{
    TempFolder folder;
    std::filesystem::path file = folder.cwd() / "numbrio.ini";
    std::string big = "[Notes]\r\n" + std::string(4 << 20, 'n') + "\r\n" + OLD_FILE;
    TempFolder::write(file, big);
    FileFaults counted;
    FileOpsOverride in_place(counted);
    P_LOADSETTINGS();
    EXPECT_EQ(counted.readings_of(file.string()), 1);
    EXPECT_EQ(settings(), (std::vector<int16_t> { 1, 9, 2, 8, 3, 7, 4, 6, 5 }));
    P_SAVESETTINGS();
    EXPECT_EQ(counted.readings_of(file.string()), 2);
    EXPECT_EQ(counted.calls(FileCall::rename), 0) << "nothing changed, nothing written";
    change_four_settings();
    P_SAVESETTINGS();
    EXPECT_EQ(counted.readings_of(file.string()), 3);
    EXPECT_EQ(counted.calls(FileCall::rename), 1);
    EXPECT_EQ(TempFolder::read(file), "[Notes]\r\n" + std::string(4 << 20, 'n') + "\r\n" + NEW_FILE);
}
