#pragma once

#include "platform/backend/Backend.h"
#include "platform/backend/DisplayScale.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class WebBeeper;

// The desktop in a web page: each shown top-level window is a canvas on the
// page, placed where the platform put it, in its z-order with the topmost
// windows above; the page's area for windows is the screen. The platform
// draws frame, caption and menu bar itself, so a canvas only shows pixels.
// A press on the caption moves the canvas with the pointer, as a window
// manager would, and the platform hears the move; a minimised window waits
// in a strip on the page that restores it.
//
// A rest yields to the browser until input arrives: nothing runs, not even
// a timer, while the program waits without a time set.
class WebBackend : public Backend {
public:
    // main_window: the outer size of the program's main window, which the
    // scale is chosen to fit before the window is made.
    explicit WebBackend(Rect main_window);
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    int screen_width() const override;
    int screen_height() const override;
    int scale() const override { return m_scale; }
    static constexpr int LARGEST_SCALE = 8;

    void sync_window(const WindowView& window) override;
    void destroy_window(Handle window) override;
    void raise_window(Handle window) override;
    void present(const WindowView& window) override;

    bool poll_input(InputEvent& event) override;
    void wait_for_input(int milliseconds) override;

    void text_entry(Handle top, const Rect& field) override;
    void beep(uint16_t kind) override;
    std::string clipboard_text() override;
    void set_clipboard_text(const std::string& text) override;

    // Runs once, when the platform first comes to rest, before it waits: a
    // test build sets up what its tests expect there.
    void set_first_rest_hook(std::function<void()> hook) { m_first_rest_hook = std::move(hook); }

private:
    struct PageWindow {
        Rect outer;
        std::string title;
        bool shown = false;     // as the platform has it
        bool on_page = false;   // the canvas shows a frame
        bool minimized = false;
        bool topmost = false;
        bool popup = false;
        int z = 0;
        Rect drag;
        // Shown on the screen as a window of its own (not a menu): the
        // scale is chosen so that it fits.
        bool counts_for_fit() const { return shown && !minimized && !popup; }
        // What the page was last told, so that a present that changed
        // nothing of the place tells it nothing.
        struct Place {
            Rect outer;
            std::string title;
            int layer = 0;
            bool visible = false;
            bool minimized = false;
            Rect drag;
            int scale = 1;
            bool operator==(const Place&) const = default;
        };
        std::optional<Place> sent;
    };

    // Measures the screen and chooses the scale again; says whether the
    // platform must hear of it.
    bool refit();
    void send_place(Handle handle, PageWindow& window);
    void send_text_entry();
    void send_frame(Handle handle, PageWindow& window, const WindowView& view);
    PageWindow* find(Handle handle);

    Rect m_main_window;
    int m_scale = 1;
    Rect m_device_screen;
    Rect m_told_screen;
    std::map<Handle, PageWindow> m_windows;
    std::vector<uint32_t> m_rows; // one part of a frame as the canvas takes it
    std::unique_ptr<WebBeeper> m_beeper;
    std::string m_clipboard;
    // The text field typing goes to, in its top-level window (top 0: none).
    Handle m_entry_top = 0;
    Rect m_entry_field;
    std::function<void()> m_first_rest_hook;
};

} // namespace platform
