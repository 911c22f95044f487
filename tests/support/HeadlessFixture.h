/*
 * Lets a test drive windows without a screen and look at the messages they got. make_window opens
 * windows of the class that SetUp registers, click_on gives the backend a mouse click, and pump
 * hands out the waiting messages. The window procedure, record, stores each message in a list that
 * received filters by kind. That list is static, because record has no fixture object to reach.
 */
#pragma once

#include "platform/Api.h"
#include "platform/Desktop.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/PngFile.h"
#include "platform/window/Platform.h"
#include "support/Shots.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// A fresh platform on a pretend 1024 x 768 desktop for each test, with a
// plain window class "plain" whose procedure records what it receives.
class HeadlessTest : public ::testing::Test {
protected:
    struct Received {
        platform::Handle window;
        uint16_t message;
        uint16_t wparam;
        platform::Param lparam;
    };

    void SetUp() override
    {
        m_platform = std::make_unique<platform::Desktop>(std::make_unique<platform::HeadlessBackend>());
        // The list outlives each fixture, so whatever an earlier test left in it has to go before
        // this one starts.
        s_received.clear();
        platform::WindowClass plain;
        plain.name = "plain";
        plain.procedure = &HeadlessTest::record;
        plain.background = platform::GetStockObject(platform::stock::LIGHT_GRAY_BRUSH);
        platform::register_class(plain);
    }
    void TearDown() override { m_platform.reset(); }

    platform::HeadlessBackend& backend() { return platform::headless_backend(); }

    // Hands every waiting message, paints included, to its window.
    void pump()
    {
        platform::Message message;
        // The limit ends the loop when windows keep causing new messages. It is tested before the
        // peek, so no message is taken off the queue and then dropped.
        for (int guard = 0; guard < 10000 && platform::peek_message(message, 0, true); ++guard) {
            platform::translate_message(message);
            platform::dispatch_message(message);
        }
    }

    // A style passed to make_window replaces this whole set, so it has to name VISIBLE again if
    // the window is to show.
    static constexpr uint32_t PLAIN_WINDOW = platform::style::CAPTION | platform::style::SYSTEM_MENU
        | platform::style::VISIBLE;
    platform::Handle make_window(const platform::Rect& rect, uint32_t window_style = PLAIN_WINDOW,
        std::string_view title = "Test")
    {
        return platform::create_window("plain", title, window_style, rect);
    }

    // Presses and releases the left button at the middle of a window.
    void click_on(platform::Handle window)
    {
        platform::Rect rect = platform::window_rect(window);
        // The backend takes desktop coordinates, so the middle is converted first. Halves round
        // down: a left of 100 and a width of 51 give 125.
        platform::Point centre = backend().to_desktop({ rect.left + rect.width() / 2, rect.top + rect.height() / 2 });
        backend().click(centre.x, centre.y);
    }

    // Gives copies in order of arrival, which stay valid after clear_received; empty when none
    // came.
    static std::vector<Received> received(uint16_t message)
    {
        std::vector<Received> matching;
        for (const Received& entry : s_received)
            if (entry.message == message)
                matching.push_back(entry);
        return matching;
    }
    static void clear_received() { s_received.clear(); }

    // Writes the image under the build tree's screenshots folder and gives its path.
    static std::string save_png(const platform::Surface& surface, const std::string& name)
    {
        std::filesystem::path folder = std::filesystem::path(NUMBRIO_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(folder);
        std::string path = (folder / (name + ".png")).string();
        EXPECT_TRUE(platform::write_png(path, surface));
        return path;
    }

    static platform::Param record(platform::Handle window, uint16_t message, uint16_t wparam, platform::Param lparam)
    {
        // Stored before the default handling, so messages sent from within that handling come
        // after the one that caused them.
        s_received.push_back({ window, message, wparam, lparam });
        return platform::default_window_proc(window, message, wparam, lparam);
    }

private:
    std::unique_ptr<platform::Desktop> m_platform;
    static inline std::vector<Received> s_received;
};
