/*
 * Swaps process-wide state for the length of an object's life: the constructor notes the current
 * directory and two environment variables before changing them, and the destructor restores them
 * before deleting the tree. Since the whole process shares that state, objects whose lives overlap
 * must end in reverse order of creation.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

// A fresh folder made the current directory for one test, with the
// settings' default place and the home folder pointed into it too; all go
// afterwards.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "numbrio-test-XXXXXX").string();
        // mkdtemp fills in the X's within the buffer itself, so the pattern has to be a writable
        // string.
        m_path = mkdtemp(pattern.data());
        m_previous = std::filesystem::current_path();
        std::filesystem::create_directories(m_path / "cwd");
        std::filesystem::current_path(m_path / "cwd");
        const char* old_config = std::getenv("XDG_CONFIG_HOME");
        // Tells an unset variable from an empty one, so the destructor can unset it again.
        m_had_config = old_config != nullptr;
        if (old_config)
            m_old_config = old_config;
        setenv("XDG_CONFIG_HOME", (m_path / "config").c_str(), 1);
        const char* old_home = std::getenv("HOME");
        m_had_home = old_home != nullptr;
        if (old_home)
            m_old_home = old_home;
        std::filesystem::create_directories(home());
        setenv("HOME", home().c_str(), 1);
    }
    ~TempFolder()
    {
        // Step out first, or the process would be left in a deleted directory.
        std::filesystem::current_path(m_previous);
        if (m_had_config)
            setenv("XDG_CONFIG_HOME", m_old_config.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        if (m_had_home)
            setenv("HOME", m_old_home.c_str(), 1);
        else
            unsetenv("HOME");
        std::error_code ignored;
        // The error_code form reports a failed removal without throwing; an exception leaving a
        // destructor would end the test process.
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path cwd() const { return m_path / "cwd"; }
    std::filesystem::path config() const { return m_path / "config" / "numbrio"; }
    std::filesystem::path home() const { return m_path / "home"; }

    static void write(const std::filesystem::path& path, const std::string& bytes)
    {
        std::filesystem::create_directories(path.parent_path());
        // Replaces existing content; the temporary stream closes with this statement, so a read
        // straight afterwards finds the bytes.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string read(const std::filesystem::path& path)
    {
        // A file that cannot be opened reads as an empty string.
        std::ifstream file(path, std::ios::binary);
        return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
    }

private:
    std::filesystem::path m_path;
    std::filesystem::path m_previous;
    bool m_had_config = false;
    std::string m_old_config;
    bool m_had_home = false;
    std::string m_old_home;
};
