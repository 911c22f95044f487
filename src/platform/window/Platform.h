#pragma once

#include "FrameHooks.h"
#include "HandleTable.h"
#include "MessageQueue.h"
#include "WindowClass.h"

#include "platform/backend/Backend.h"
#include "platform/gfx/FontLibrary.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct Window;
class Font;

// The one instance that holds the windowing system's state. A Desktop (the
// facade) makes it together with the controls that register on it.
class Platform {
public:
    explicit Platform(std::unique_ptr<Backend> backend, FaceLookup faces = FaceLookup::when_needed());
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    static Platform& current();
    static bool exists();

    Backend& backend() { return *m_backend; }
    HandleTable& handles() { return m_handles; }
    MessageQueue& queue() { return m_queue; }

    Window* window(Handle handle) const;
    std::map<std::string, WindowClass, std::less<>>& classes() { return m_classes; }
    // Top-level windows, bottom of the z-order first.
    std::vector<Handle>& z_order() { return m_z_order; }

    Handle focus = 0;
    Handle capture = 0;
    // The active top-level window as the desktop shows it: the platform's
    // own activations and the window manager's (which it follows) both end
    // here; 0 while another program's window is active.
    Handle active = 0;
    // A window whose frame (caption, menu bar) must be drawn again.
    void mark_frame_dirty(Handle window);

    // How the frame reaches the menu bar and the system menu, which the
    // controls fill in when they register.
    FrameHooks& frame_hooks() { return m_frame_hooks; }

    Handle stock_object(int number) const;
    FontLibrary& fonts() { return m_fonts; }
    const std::shared_ptr<Font>& system_font() const { return m_system_font; }
    // Device pixels for each pixel of a window, each way, as the desktop
    // asks for (when the platform started, or since its screen changed);
    // framebuffers are this much larger.
    int scale() const { return m_scale; }
    void set_scale(int scale) { m_scale = std::max(scale, 1); }
    // The screen the windows were last placed on, in the platform's pixels.
    const Rect& screen() const { return m_screen; }
    void set_screen(const Rect& screen) { m_screen = screen; }

    using ExitHook = std::function<void(int code)>;
    void set_exit_hook(ExitHook hook) { m_exit_hook = std::move(hook); }
    const ExitHook& exit_hook() const { return m_exit_hook; }

    std::chrono::steady_clock::time_point started() const { return m_started; }

    // Extra state a subsystem of the platform keeps (the menu tracker, the
    // system menu, ...) hangs here so that it goes with the instance.
    struct Extension {
        virtual ~Extension() = default;
    };
    template<typename T>
    T& extension()
    {
        auto& slot = m_extensions[&T::KEY];
        if (!slot)
            slot = std::make_unique<T>();
        return static_cast<T&>(*slot);
    }

private:
    void make_stock_objects();

    std::unique_ptr<Backend> m_backend;
    int m_scale = 1;
    Rect m_screen;
    FontLibrary m_fonts;
    HandleTable m_handles;
    MessageQueue m_queue;
    std::map<std::string, WindowClass, std::less<>> m_classes;
    std::vector<Handle> m_z_order;
    std::map<int, Handle> m_stock;
    std::shared_ptr<Font> m_system_font;
    ExitHook m_exit_hook;
    FrameHooks m_frame_hooks;
    std::chrono::steady_clock::time_point m_started;
    std::map<const void*, std::unique_ptr<Extension>> m_extensions;
};


} // namespace platform
