#include "config/Settings.h"
#include "support/AnsweredAlerts.h"
#include "support/CrashPoints.h"
#include "platform/system/AtomicFile.h"
#include "support/FileFaults.h"
#include "support/Speak.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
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

// The old settings file in the folder's current directory, loaded, and four
// settings changed in memory since.
std::filesystem::path load_old_file_and_change_it(const TempFolder& folder)
{
    std::filesystem::path file = folder.cwd() / "numbrio.ini";
    TempFolder::write(file, OLD_FILE);
    P_LOADSETTINGS();
    change_four_settings();
    return file;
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
    int reason; // the error the box names
};

// What the box says when the settings could not be saved in file.
std::string not_saved(const std::filesystem::path& file, const std::string& reason)
{
    return "The settings were not saved in\r\n" + file.string() + "\r\n\r\n" + reason
        + "\r\n\r\nThe file was left as it was.\r\n\r\n";
}

} // namespace

// Each step of a Save that can fail, failing: the file stays byte for byte,
// no half-made file is left beside it, the settings in memory stay as they
// were set, and a box says which file and why, in the system's words for
// the call that failed. The same Save then succeeds without the fault, and
// says nothing. Such a Save once said nothing at all.
TEST(SettingsFaults, SaveThatFailsAtAnyStepLeavesTheOldFileAndSaysWhy)
{
    const SaveFault faults[] = {
        { "open to read", [](FileFaults& f) { f.fail(FileCall::open, EIO); }, EIO },
        { "read", [](FileFaults& f) { f.fail(FileCall::read, EIO); }, EIO },
        { "reading is refused", [](FileFaults& f) { f.fail(FileCall::open, EACCES); }, EACCES },
        { "the file may not be written", [](FileFaults& f) { f.fail(FileCall::open, EACCES, 2); }, EACCES },
        { "the file is on a read-only disk", [](FileFaults& f) { f.fail(FileCall::open, EROFS, 2); }, EROFS },
        { "no new file: quota", [](FileFaults& f) { f.fail(FileCall::open, EDQUOT, 3); }, EDQUOT },
        { "no new file: disk full", [](FileFaults& f) { f.fail(FileCall::open, ENOSPC, 3); }, ENOSPC },
        { "status of the new file", [](FileFaults& f) { f.fail(FileCall::fstat, EIO, 2); }, EIO },
        { "mode of the new file", [](FileFaults& f) { f.fail(FileCall::fchmod, EIO); }, EIO },
        { "write", [](FileFaults& f) { f.fail(FileCall::write, EIO); }, EIO },
        { "a later write", [](FileFaults& f) { f.fill_disk_after(0), f.fail(FileCall::write, EINTR); }, ENOSPC },
        { "disk full after 40 bytes", [](FileFaults& f) { f.fill_disk_after(40); }, ENOSPC },
        { "disk full at once", [](FileFaults& f) { f.fill_disk_after(0); }, ENOSPC },
        { "fsync", [](FileFaults& f) { f.fail(FileCall::fsync, EIO); }, EIO },
        { "fsync finds the disk full", [](FileFaults& f) { f.fail(FileCall::fsync, ENOSPC); }, ENOSPC },
        // An unnamed new file is closed once in place, its bytes synced.
        { "close of the new file", [](FileFaults& f) { f.without_unnamed_files(), f.fail(FileCall::close, EIO, 2); },
            EIO },
        { "rename", [](FileFaults& f) { f.fail(FileCall::rename, EXDEV); }, EXDEV },
        { "in place: write", [](FileFaults& f) { f.fail(FileCall::open, EACCES, 3), f.fail(FileCall::write, EIO); },
            EACCES },
        { "in place: fsync", [](FileFaults& f) { f.fail(FileCall::open, EPERM, 3), f.fail(FileCall::fsync, EIO); },
            EPERM },
        { "in place: emptying",
            [](FileFaults& f) { f.fail(FileCall::open, EACCES, 3), f.fail(FileCall::ftruncate, EIO); }, EACCES },
    };
    for (const SaveFault& fault : faults) {
        SCOPED_TRACE(fault.step);
        AnsweredAlerts alerts;
        TempFolder folder;
        std::filesystem::path file = load_old_file_and_change_it(folder);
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
        EXPECT_EQ(alerts.texts(), std::vector<std::string> { not_saved(file, std::strerror(fault.reason)) });
        P_SAVESETTINGS();
        EXPECT_EQ(TempFolder::read(file), NEW_FILE);
        EXPECT_EQ(alerts.texts().size(), 1u) << "a Save that works says nothing";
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

namespace {

namespace fs = std::filesystem;

// One way a Save goes, from the files it finds.
struct SavePath {
    const char* name;
    // Lays out the files under the temporary folder's top.
    std::function<void(const TempFolder&)> lay_out;
    // The file the text lands in.
    std::function<fs::path(const TempFolder&)> target;
    bool had_file;
    bool without_unnamed_files = false;
    // The folder takes no new file from the user who saves.
    bool as_ordinary_user = false;
};

void empty_out(const TempFolder& folder)
{
    std::error_code ignored;
    fs::permissions(folder.cwd(), fs::perms(0755), ignored);
    for (const auto& entry : fs::directory_iterator(folder.cwd()))
        fs::remove_all(entry.path());
    fs::remove_all(folder.cwd().parent_path() / "config", ignored);
    fs::remove_all(folder.cwd().parent_path() / "elsewhere", ignored);
}

bool give_root_up()
{
    constexpr uid_t NOBODY = 65534;
    return geteuid() != 0 || (setgid(NOBODY) == 0 && setuid(NOBODY) == 0);
}

// The names in the folders that a crash may have touched, but for the ones
// the layout put there and the target itself.
std::vector<std::string> left_over(const TempFolder& folder, const fs::path& target, const std::vector<fs::path>& laid_out)
{
    std::vector<std::string> names;
    for (const fs::path& place : { folder.cwd(), target.parent_path() }) {
        if (!fs::exists(place))
            continue;
        for (const auto& entry : fs::directory_iterator(place)) {
            if (entry.path() != target && std::find(laid_out.begin(), laid_out.end(), entry.path()) == laid_out.end())
                names.push_back(entry.path().string());
        }
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::vector<fs::path> everything_under(const fs::path& top)
{
    std::vector<fs::path> paths;
    for (const auto& entry : fs::recursive_directory_iterator(top))
        paths.push_back(entry.path());
    return paths;
}

// Each laid-out name is still what it was: a link stays a link.
void expect_still_there(const std::vector<fs::path>& laid_out, const std::vector<fs::file_type>& types)
{
    for (size_t at = 0; at < laid_out.size(); ++at)
        EXPECT_EQ(fs::symlink_status(laid_out[at]).type(), types[at]) << laid_out[at];
}

} // namespace

// A kill at each step of the file layer, on every way a Save can go: the
// settings file is the old one or the new one and whole, never empty or cut;
// no name is left but, at the one step between naming the whole new file and
// putting it in place, its temporary name, which the next Save removes.
TEST(SettingsFaults, ACrashAtAnyStepOfASaveLeavesTheOldFileOrTheNewOne)
{
    const fs::path config_file = fs::path("config") / "numbrio" / "numbrio.ini";
    auto in_cwd = [](const TempFolder& f) { return f.cwd() / "numbrio.ini"; };
    auto in_config = [&](const TempFolder& f) { return f.cwd().parent_path() / config_file; };
    const SavePath paths[] = {
        { "replace", [](const TempFolder& f) { TempFolder::write(f.cwd() / "numbrio.ini", OLD_FILE); }, in_cwd, true },
        { "replace, no unnamed files", [](const TempFolder& f) { TempFolder::write(f.cwd() / "numbrio.ini", OLD_FILE); },
            in_cwd, true, true },
        { "new file in a folder", [](const TempFolder& f) { fs::create_directories(f.config()); }, in_config, false },
        { "folder to be made", [](const TempFolder&) {}, in_config, false },
        { "through a symlink",
            [](const TempFolder& f) {
                TempFolder::write(f.cwd().parent_path() / "elsewhere" / "real.ini", OLD_FILE);
                fs::create_symlink("../elsewhere/real.ini", f.cwd() / "numbrio.ini");
            },
            [](const TempFolder& f) { return f.cwd().parent_path() / "elsewhere" / "real.ini"; }, true },
        { "through a dangling symlink",
            [](const TempFolder& f) {
                fs::create_directories(f.config());
                fs::create_directories(f.cwd().parent_path() / "elsewhere");
                fs::create_symlink("../../elsewhere/made.ini", f.config() / "numbrio.ini");
            },
            [](const TempFolder& f) { return f.cwd().parent_path() / "elsewhere" / "made.ini"; }, false },
        { "a folder that takes no new file",
            [](const TempFolder& f) {
                TempFolder::write(f.cwd() / "numbrio.ini", OLD_FILE);
                fs::permissions(f.cwd() / "numbrio.ini", fs::perms(0666));
                fs::permissions(f.cwd(), fs::perms(0555));
            },
            in_cwd, true, false, true },
    };
    // The folder that takes no new file makes a box, which is answered.
    AnsweredAlerts alerts;
    for (const SavePath& path : paths) {
        SCOPED_TRACE(path.name);
        TempFolder folder;
        fs::permissions(folder.cwd().parent_path(), fs::perms(0755));
        fs::path target = path.target(folder);
        std::vector<fs::path> laid_out;
        std::vector<fs::file_type> types;
        auto prepare = [&] {
            empty_out(folder);
            path.lay_out(folder);
            laid_out = everything_under(folder.cwd().parent_path());
            types.clear();
            for (const fs::path& made : laid_out)
                types.push_back(fs::symlink_status(made).type());
            P_LOADSETTINGS();
            change_four_settings();
        };
        // What a Save that nothing stops writes.
        prepare();
        P_SAVESETTINGS();
        std::string new_text = path.as_ordinary_user ? OLD_FILE : TempFolder::read(target);
        if (!path.as_ordinary_user) {
            ASSERT_NE(new_text, path.had_file ? OLD_FILE : "") << "the Save writes nothing";
        }

        int names_left = 0;
        CrashRun run;
        run.prepare = prepare;
        if (path.as_ordinary_user)
            run.enter = give_root_up;
        run.faults = [&](FileFaults& faults) {
            if (path.without_unnamed_files)
                faults.without_unnamed_files();
        };
        run.work = [] { P_SAVESETTINGS(); };
        run.check = [&](int point, pid_t child) {
            if (fs::exists(target) || path.had_file) {
                std::string text = TempFolder::read(target);
                EXPECT_TRUE(text == new_text || (path.had_file && text == OLD_FILE)) << "holds: " << text;
            }
            expect_still_there(laid_out, types);
            std::vector<std::string> left = left_over(folder, target, laid_out);
            if (left.empty())
                return;
            ++names_left;
            std::string own_temporary = platform::temporary_name_of(target.string(), child);
            EXPECT_EQ(left, std::vector<std::string> { own_temporary }) << "at point " << point;
            if (!path.without_unnamed_files) {
                EXPECT_EQ(TempFolder::read(own_temporary), new_text) << "whole, though not yet in place";
            }
            // The next Save, by a process of its own, clears it.
            P_SAVESETTINGS();
            EXPECT_EQ(left_over(folder, target, laid_out), std::vector<std::string> {});
        };
        int points = crash_at_each_point(run);
        EXPECT_GT(points, 3);
        if (!path.without_unnamed_files) {
            EXPECT_LE(names_left, 1) << "an unnamed new file has a name only just before it takes the old one's place";
        }
        std::printf("[ crash points ] Save, %s: %d points, a temporary name left at %d\n", path.name, points, names_left);
        ::testing::Test::RecordProperty(std::string("crash_points ") + path.name, points);
        empty_out(folder);
    }
}

// A file that Save will not touch, or a place it cannot write, is named with
// the reason; the file stays as it was.
TEST(SettingsFaults, WhatSaveLeavesAloneIsNamedWithTheReason)
{
    struct Refused {
        const char* name;
        std::function<void(const TempFolder&)> lay_out;
        std::function<fs::path(const TempFolder&)> named;
        std::string reason;
        std::function<void(FileFaults&)> faults = [](FileFaults&) {};
    };
    const Refused cases[] = {
        { "larger than 16 MB",
            [](const TempFolder& f) {
                TempFolder::write(f.cwd() / "numbrio.ini", OLD_FILE + std::string(16 << 20, ';'));
            },
            [](const TempFolder& f) { return f.cwd() / "numbrio.ini"; }, std::strerror(EFBIG) },
        { "a folder in the settings' place", [](const TempFolder& f) { fs::create_directories(f.config() / "numbrio.ini"); },
            [](const TempFolder& f) { return f.config() / "numbrio.ini"; }, std::strerror(EISDIR) },
        { "a named pipe in the settings' place",
            [](const TempFolder& f) {
                fs::create_directories(f.config());
                ASSERT_EQ(mkfifo((f.config() / "numbrio.ini").c_str(), 0644), 0);
            },
            [](const TempFolder& f) { return f.config() / "numbrio.ini"; }, "It is not a regular file" },
        { "a file in the settings folder's way",
            [](const TempFolder& f) { TempFolder::write(f.config().parent_path(), "a file, not a folder"); },
            [](const TempFolder& f) { return f.config() / "numbrio.ini"; }, std::strerror(ENOTDIR) },
        { "a settings folder that cannot be made", [](const TempFolder&) {},
            [](const TempFolder& f) { return f.config(); }, std::strerror(EROFS),
            [](FileFaults& f) { f.fail(FileCall::mkdir, EROFS, 0); } },
        { "a link to a folder that is not there",
            [](const TempFolder& f) { fs::create_symlink("../gone/numbrio.ini", f.cwd() / "numbrio.ini"); },
            [](const TempFolder& f) { return f.cwd() / "../gone/numbrio.ini"; }, std::strerror(ENOENT) },
    };
    for (const Refused& refused : cases) {
        SCOPED_TRACE(refused.name);
        AnsweredAlerts alerts;
        TempFolder folder;
        refused.lay_out(folder);
        std::vector<fs::path> before = everything_under(folder.cwd().parent_path());
        std::string old_text = fs::is_regular_file(folder.cwd() / "numbrio.ini") ? TempFolder::read(folder.cwd() / "numbrio.ini") : "";
        P_LOADSETTINGS();
        change_four_settings();
        {
            FileFaults faulty;
            refused.faults(faulty);
            FileOpsOverride in_place(faulty);
            P_SAVESETTINGS();
        }
        EXPECT_EQ(alerts.texts(), std::vector<std::string> { not_saved(refused.named(folder), refused.reason) });
        EXPECT_EQ(everything_under(folder.cwd().parent_path()), before);
        if (!old_text.empty()) {
            EXPECT_EQ(TempFolder::read(folder.cwd() / "numbrio.ini"), old_text);
        }
    }
}

// The box speaks the user's language, the system's reason included, which
// the C library gives in that language where its catalogue is installed.
TEST(SettingsFaults, TheBoxSaysWhyInTheUsersLanguage)
{
    AnsweredAlerts alerts;
    TempFolder folder;
    std::filesystem::path file = load_old_file_and_change_it(folder);
    speak("de");
    std::string reason = std::strerror(ENOSPC);
    {
        FileFaults full;
        full.fill_disk_after(0);
        FileOpsOverride in_place(full);
        P_SAVESETTINGS();
    }
    speak(nullptr);
    if (std::filesystem::exists("/usr/share/locale/de/LC_MESSAGES/libc.mo")) {
        EXPECT_EQ(reason, "Auf dem Gerät ist kein Speicherplatz mehr verfügbar");
    }
    std::string said = "Die Einstellungen wurden nicht gespeichert in\r\n" + file.string() + "\r\n\r\n" + reason;
    EXPECT_EQ(alerts.texts(), std::vector<std::string> { said + "\r\n\r\nDie Datei ist geblieben, wie sie war.\r\n\r\n" });
    EXPECT_EQ(TempFolder::read(file), OLD_FILE);
}

// A long name is broken after its slashes (or, with none near, between two
// characters at the line's end), so that the box stays narrow enough for
// the screen; a bar or a backslash in it shows as itself.
TEST(SettingsFaults, ALongFileNameShowsWholeOnLinesOfItsOwn)
{
    AnsweredAlerts alerts;
    TempFolder folder;
    std::string long_name = "x"; // so that a cut at 60 bytes falls inside a letter
    for (int letter = 0; letter < 45; ++letter)
        long_name += "\xC3\xBC"; // u with diaeresis, 2 bytes
    fs::path target = folder.cwd() / ("short|\\" + std::string(21, 'a')) / long_name / "numbrio.ini";
    fs::create_symlink(target, folder.cwd() / "numbrio.ini");
    P_LOADSETTINGS();
    change_four_settings();
    P_SAVESETTINGS();
    ASSERT_EQ(alerts.texts().size(), 1u);
    std::string text = alerts.texts()[0];
    std::vector<std::string> lines;
    for (size_t begin = 0, end; (end = text.find("\r\n", begin)) != std::string::npos; begin = end + 2)
        lines.push_back(text.substr(begin, end - begin));
    ASSERT_GT(lines.size(), 4u);
    std::string shown;
    for (size_t line = 1; line < lines.size() && !lines[line].empty(); ++line) {
        EXPECT_LE(lines[line].size(), 60u) << lines[line];
        EXPECT_NE(static_cast<unsigned char>(lines[line][0]) & 0xC0, 0x80) << "a line starts inside a character";
        shown += lines[line];
    }
    EXPECT_EQ(shown, target.string());
}
