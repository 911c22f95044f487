#include "platform/system/Profile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// A settings file that may be written, in a folder that takes no new file:
// Save once emptied the file and wrote it again, so that a crash between the
// two left it empty. Only a new file can take the old one's place whole, so
// the file is left as it was, as a read-only one is. Root passes every
// permission check, so the write runs in a child that has given root up.
TEST(ProfileFolder, AWritableFileInAFolderThatTakesNoNewFileIsLeftAsItWas)
{
    TempFolder folder;
    std::filesystem::path shared = folder.cwd() / "shared";
    std::filesystem::create_directory(shared);
    std::string file = (shared / "numbrio.ini").string();
    TempFolder::write(file, "; kept\r\n[Operations]\r\nType=3\r\n");
    chmod(file.c_str(), 0666);
    chmod(shared.c_str(), 0555);
    chmod(folder.cwd().c_str(), 0755);
    chmod(folder.cwd().parent_path().c_str(), 0755);

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && setuid(65534) != 0)
            _exit(3);
        bool written = platform::WritePrivateProfileString("Operations", "Type", "12", file);
        _exit(written ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    chmod(shared.c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "the write reports that it was not made";
    EXPECT_EQ(TempFolder::read(file), "; kept\r\n[Operations]\r\nType=3\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(shared), {}), 1);
}
