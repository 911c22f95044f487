#pragma once

#include "platform/Api.h"
#include "platform/Desktop.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/PngFile.h"
#include "platform/window/Platform.h"
#include "services/Services.h"
#include "shared/Alerts.h"
#include "shared/Handles.h"
#include "shared/Settings.h"
#include "shared/Tallies.h"
#include "shell/Shell.h"
#include "support/Shots.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

// The end of the process, turned into an exception that a test can catch.
struct ProcessEnded {
    int code;
};

// The whole program on the pretend desktop, in a fresh current directory.
// A test queues the user's actions as steps; the platform runs one step each
// time it is about to rest (that is, whenever the program waits for input),
// and a run that outlasts its steps fails instead of hanging.
class ProgramTest : public ::testing::Test {
protected:
    using Step = std::function<void()>;

    void SetUp() override { start_platform(1024, 768); }
    void TearDown() override
    {
        m_platform.reset();
        m_folder.reset();
    }

    // Makes a new platform with another screen size (before the program
    // starts), or on a screen of a higher density, or on a display that lies
    // elsewhere on the desktop.
    void start_platform(int width, int height, int scale = 1, platform::Point display_origin = {})
    {
        m_platform.reset();
        if (!m_folder)
            m_folder = std::make_unique<TempFolder>();
        auto pretend = std::make_unique<platform::HeadlessBackend>(width, height, scale);
        pretend->set_display_origin(display_origin);
        pretend->set_high_contrast(m_high_contrast_desktop);
        m_platform = std::make_unique<platform::Desktop>(std::move(pretend));
        m_platform->set_exit_hook([](int code) { throw ProcessEnded { code }; });
        backend().set_idle_hook([this] { next_step(); });
        UI_STARTSERVICES();
    }

    platform::HeadlessBackend& backend() { return platform::headless_backend(); }
    // Whether the desktops that start_platform makes ask for high contrast.
    bool m_high_contrast_desktop = false;
    TempFolder& folder() { return *m_folder; }

    void then(Step step) { m_steps.push_back(std::move(step)); }

    // Runs a callable (P_MAIN, or a service that loops) until the process ends;
    // gives the exit code, or -1000 when it returned without ending.
    int run(const std::function<void()>& body)
    {
        try {
            body();
        } catch (const ProcessEnded& ended) {
            return ended.code;
        }
        return -1000;
    }

    // Rests that pass with nothing to do before a test's steps are taken as used up.
    static constexpr int IDLE_LIMIT = 200;

    // Screen centre of a control or window.
    static platform::Point centre_of(platform::Handle window)
    {
        platform::Rect rect = platform::window_rect(window);
        return { rect.left + rect.width() / 2, rect.top + rect.height() / 2 };
    }
    // A click where the control shows on the desktop.
    void click_control(uint16_t id)
    {
        platform::Point centre = backend().to_desktop(centre_of(UI_FINDCONTROL(id)));
        backend().click(centre.x, centre.y);
    }

    static std::string save_png(const platform::Surface& surface, const std::string& name)
    {
        std::filesystem::path dir = std::filesystem::path(NUMBRIO_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        std::string path = (dir / (name + ".png")).string();
        EXPECT_TRUE(platform::write_png(path, surface));
        return path;
    }

    // Starts the whole program, takes the queued steps, then quits it.
    void run_program()
    {
        then([] { UI_QUIT(); });
        EXPECT_EQ(run([] { P_MAIN(); }), 0);
    }
    // The same with one step, taken once the program first waits for input.
    void while_running(Step body)
    {
        then(std::move(body));
        run_program();
    }

    // Compares a screenshot with tests/golden/<name>.png pixel for pixel. With
    // NUMBRIO_RENEW_GOLDEN=1 it writes the expected image instead (look at it
    // before committing it). A mismatch leaves the actual image and a
    // difference image (changed pixels red on a faded copy) in the build
    // tree's golden folder.
    static void expect_golden(const platform::Surface& actual, const std::string& name)
    {
        std::filesystem::path expected_path = std::filesystem::path(NUMBRIO_SOURCE_DIR) / "tests" / "golden"
            / (name + ".png");
        const char* renew = std::getenv("NUMBRIO_RENEW_GOLDEN");
        if (renew && std::string(renew) == "1") {
            std::filesystem::create_directories(expected_path.parent_path());
            EXPECT_TRUE(platform::write_png(expected_path.string(), actual));
            return;
        }
        platform::Surface expected;
        ASSERT_TRUE(platform::read_png(expected_path.string(), expected))
            << expected_path << " is missing; NUMBRIO_RENEW_GOLDEN=1 writes it";
        int differing = 0;
        platform::Surface difference(actual.width(), actual.height());
        for (int y = 0; y < actual.height(); ++y)
            for (int x = 0; x < actual.width(); ++x) {
                platform::Color pixel = actual.pixel(x, y);
                bool same = x < expected.width() && y < expected.height() && expected.pixel(x, y) == pixel;
                differing += same ? 0 : 1;
                difference.set_pixel(x, y, same ? faded(pixel) : platform::rgb(255, 0, 0));
            }
        bool same_size = expected.width() == actual.width() && expected.height() == actual.height();
        if (same_size && differing == 0)
            return;
        std::filesystem::path folder = std::filesystem::path(NUMBRIO_BINARY_DIR) / "golden";
        std::filesystem::create_directories(folder);
        platform::write_png((folder / (name + ".actual.png")).string(), actual);
        platform::write_png((folder / (name + ".difference.png")).string(), difference);
        ADD_FAILURE() << name << ": " << differing << " pixels differ (expected " << expected.width() << " x "
                      << expected.height() << ", got " << actual.width() << " x " << actual.height()
                      << "); see " << folder;
    }

    static platform::Color faded(platform::Color color)
    {
        auto fade = [](uint8_t channel) { return static_cast<uint8_t>(191 + channel / 4); };
        return platform::rgb(fade(platform::red_of(color)), fade(platform::green_of(color)),
            fade(platform::blue_of(color)));
    }

private:
    void next_step()
    {
        if (!m_steps.empty()) {
            Step step = std::move(m_steps.front());
            m_steps.pop_front();
            m_idle = 0;
            step();
            return;
        }
        if (++m_idle > IDLE_LIMIT) {
            ADD_FAILURE() << "the program still runs after the test's last step";
            throw ProcessEnded { -2000 };
        }
    }

    std::unique_ptr<TempFolder> m_folder;
    std::unique_ptr<platform::Desktop> m_platform;
    std::deque<Step> m_steps;
    int m_idle = 0;
};
