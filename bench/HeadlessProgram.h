#pragma once

// The whole program on the headless backend, as the benchmarks drive it: in
// a working folder of its own that goes with it, with its end (Quit or a
// fatal error) thrown back as ProgramEnded and its exit code.

#include "platform/Api.h"
#include "platform/Desktop.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "services/Services.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

struct ProgramEnded {
    int code;
};

// A folder under the temporary one, the current directory while it lives.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& name)
        : m_path(std::filesystem::temp_directory_path() / name)
    {
        std::filesystem::create_directories(m_path);
        std::filesystem::current_path(m_path);
    }
    ~WorkingFolder()
    {
        std::error_code ignored;
        std::filesystem::current_path(m_path.parent_path(), ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

class HeadlessProgram {
public:
    explicit HeadlessProgram(const std::string& folder_name)
        : m_folder(folder_name)
        , m_desktop(std::make_unique<platform::HeadlessBackend>())
    {
        m_desktop.set_exit_hook([](int code) { throw ProgramEnded { code }; });
        UI_STARTSERVICES();
    }

    platform::HeadlessBackend& backend() { return static_cast<platform::HeadlessBackend&>(m_desktop.backend()); }
    const std::filesystem::path& folder() const { return m_folder.path(); }

    // Runs the program until it ends; gives its exit code.
    template<typename Main>
    int run(Main main)
    {
        try {
            main();
        } catch (const ProgramEnded& ended) {
            return ended.code;
        }
        return -1;
    }

private:
    WorkingFolder m_folder; // made first, gone last: the desktop's files live in it
    platform::Desktop m_desktop;
};

// Where a click on a control lands: its centre on the screen.
inline platform::Point centre_of(platform::Handle window)
{
    platform::Rect rect = platform::window_rect(window);
    return { rect.left + rect.width() / 2, rect.top + rect.height() / 2 };
}
