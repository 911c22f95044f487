#pragma once

#include "Processes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// A private X server (Xvfb, and openbox on it when asked), watched and
// driven from outside the programs: their windows found, their pixels read,
// clicks and keys injected through XTest (loaded at run time, so that no
// XTest header is needed to build this).
class Screen {
public:
    using WindowId = unsigned long;
    struct Place {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    // Pixels as 0x00RRGGBB, row after row.
    struct Image {
        int width = 0;
        int height = 0;
        std::vector<uint32_t> pixels;
        size_t count(uint32_t colour) const;
        // How many pixels differ from the same place in a larger image.
        size_t differences(const Image& larger, int x, int y) const;
        bool operator==(const Image&) const = default;
    };

    // Gives nothing, with the reason on stderr, when the server, the window
    // manager or XTest cannot be had.
    static std::unique_ptr<Screen> open(bool window_manager);
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    const std::string& display() const { return m_display; }
    bool window_manager() const { return m_window_manager.has_value(); }

    // The programs' own windows that show now, at any depth under the root
    // (a window manager puts them in frames of its own), largest first.
    std::vector<WindowId> shown_windows();
    std::optional<Place> place(WindowId window);
    std::optional<Image> grab(WindowId window, const Place& part);
    std::optional<Image> grab_screen();

    void move_pointer(int x, int y);
    void press_button(bool down);
    void press_return();

private:
    Screen() = default;
    void collect(WindowId window, int depth, std::vector<std::pair<long, WindowId>>& found);

    std::optional<Child> m_server;
    std::optional<Child> m_window_manager;
    std::string m_display;
    void* m_connection = nullptr; // Xlib's Display
    int (*m_fake_motion)(void*, int, int, int, unsigned long) = nullptr;
    int (*m_fake_button)(void*, unsigned, int, unsigned long) = nullptr;
    int (*m_fake_key)(void*, unsigned, int, unsigned long) = nullptr;
};

} // namespace bench
