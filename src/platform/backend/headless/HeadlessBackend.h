#pragma once

#include "platform/backend/Backend.h"
#include "platform/backend/DisplayScale.h"
#include "platform/gfx/Surface.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

// A pretend desktop for tests: a screen of a chosen size, input that a test
// injects, beeps kept in a list, and screenshots of what a real desktop
// would show. Whenever the platform is about to rest, the idle hook runs:
// that is where a test acts as its user.
//
// It may pretend a high-density screen: at a scale, the screen and every
// window have scale x scale device pixels for each of the platform's, and
// injected input is in device pixels, as a desktop would give it. Its primary
// display may lie at another place on the desktop than (0, 0).
class HeadlessBackend : public Backend {
public:
    // The size is the platform's; at a scale the screen holds more device pixels.
    explicit HeadlessBackend(int width = 1024, int height = 768, int scale = 1);

    int screen_width() const override { return m_width; }
    int screen_height() const override { return m_height; }
    int scale() const override { return m_placement.scale; }
    void set_screen_size(int width, int height);
    // A new density for what comes next: windows come at this scale from the
    // next screen_changed event the test injects, as from a desktop whose
    // screen changed.
    void set_scale(int scale) { m_placement.scale = scale; }
    void set_display_origin(Point origin) { m_placement.origin = origin; }
    // Where the platform's screen lies on the desktop, in device pixels;
    // injected input is mapped back by it.
    const DesktopPlacement& placement() const { return m_placement; }
    Point to_desktop(Point point) const { return m_placement.to_desktop(point); }
    // A window's outer rectangle on the desktop, as a real desktop would place it.
    Rect desktop_rect(Handle window) const;

    void sync_window(const WindowView& window) override;
    void destroy_window(Handle window) override;
    void raise_window(Handle) override {}
    void present(const WindowView& window) override;
    bool poll_input(InputEvent& event) override;
    void wait_for_input(int milliseconds) override;
    void beep(uint16_t kind) override { m_beeps.push_back(kind); }
    void text_entry(Handle top, const Rect& field) override { m_text_entry = { top, field }; }
    struct TextEntry {
        Handle top = 0;
        Rect field;
    };
    const TextEntry& text_entry() const { return m_text_entry; }
    // High contrast as the desktop asks for it: set before the platform
    // starts, or changed while it runs as a desktop would change it.
    void set_high_contrast(bool high_contrast) { m_high_contrast = high_contrast; }
    void change_high_contrast(bool high_contrast);
    bool high_contrast() const override { return m_high_contrast; }
    // Assistive technology listens once a test says so; the trees handed
    // over are kept by window, and actions go back as input.
    void set_accessibility(bool listening) { m_accessibility = listening; }
    bool wants_accessibility() const override { return m_accessibility; }
    void accessible_tree(const AccessibleTree& tree) override;
    std::string clipboard_text() override { return m_clipboard; }
    void set_clipboard_text(const std::string& text) override { m_clipboard = text; }

    // Input, at desktop coordinates (device pixels, the display's origin included).
    void inject(const InputEvent& event) { m_input.push_back(event); }
    void move_mouse(int x, int y);
    void press_mouse(int x, int y, uint16_t button = mouse::LEFT);
    void release_mouse(int x, int y, uint16_t button = mouse::LEFT);
    void click(int x, int y);
    void double_click(int x, int y);
    void key_down(uint16_t key, int64_t modifiers = 0);
    void key_up(uint16_t key, int64_t modifiers = 0);
    void press_key(uint16_t key, int64_t modifiers = 0); // down and up
    void type_text(const std::string& text);
    void request_close(Handle window);
    void act(Handle window, uint32_t node, AccessibleAction action, const std::string& value = {});
    // The session ends under the program, as a signal or the loss of the
    // display ends it on a real desktop: the program's end runs here and now,
    // where the test acts, as it runs where the program waits there.
    using Backend::end_session;
    bool has_pending_input() const { return !m_input.empty(); }

    using IdleHook = std::function<void()>;
    void set_idle_hook(IdleHook hook) { m_idle_hook = std::move(hook); }

    const std::vector<uint16_t>& beeps() const { return m_beeps; }
    int rests() const { return m_rests; }
    // How long the platform meant the last rest to last (Backend::NO_TIMEOUT: until input).
    int last_rest_milliseconds() const { return m_last_rest_milliseconds; }
    int presents() const { return m_presents; }

    // What was last presented: every shown top-level window at its place,
    // in z-order, on the primary display, in device pixels; one top-level
    // window's whole outer rectangle (empty when it was never presented).
    Surface screenshot() const;
    Surface window_shot(Handle window) const;
    // The tree last handed over for a window that is there and shown;
    // nullptr when there is none. How many trees were handed over in all.
    const AccessibleTree* tree(Handle window) const;
    int trees_handed_over() const { return m_trees_handed_over; }

private:
    struct Shown {
        WindowView view; // without its pixels, which are kept here
        Surface pixels;
        AccessibleTree tree;
    };

    int m_width;
    int m_height;
    DesktopPlacement m_placement;
    std::deque<InputEvent> m_input;
    IdleHook m_idle_hook;
    std::vector<uint16_t> m_beeps;
    std::string m_clipboard;
    TextEntry m_text_entry;
    int m_rests = 0;
    int m_last_rest_milliseconds = 0;
    int m_presents = 0;
    bool m_accessibility = false;
    bool m_high_contrast = false;
    int m_trees_handed_over = 0;
    std::map<Handle, Shown> m_windows;
    Surface m_spare; // the pixels of the last window to go, for the next to come
};

} // namespace platform
