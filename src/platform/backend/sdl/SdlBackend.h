#pragma once

#include "platform/backend/Backend.h"
#include "platform/backend/DisplayScale.h"
#include "platform/system/DesktopLook.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

// SDL's own types stay out of this header, so that the program may hold the
// backend without seeing SDL.
struct SDL_Rect;
struct SDL_Surface;
struct SDL_Window;
union SDL_Event;

namespace platform {

class SdlBeeper;
class SdlSignals;

// The real desktop through SDL: one borderless SDL window for each shown
// top-level window, covering its outer rectangle, since the platform draws
// frame, caption and menu bar itself. On a high-density screen each window
// is its framebuffer's size, the outer rectangle times the scale. The caption is handed to the window
// manager for dragging; every other press comes to the platform as input.
//
// Top-level windows with the topmost style are kept above the others: a
// framed one (the alert box) as an always-on-top window off the task bar that
// takes the keyboard, one without a caption or dialog frame (a drop-down
// menu) as a pop-up menu that the window manager leaves alone.
//
// A native window outlives the top-level window it showed: when that goes, the
// native one is hidden and kept, and the next top-level window of its kind
// (framed, topmost, pop-up) and size takes it over, so that an alert that
// comes and goes costs a repaint and a map, not a new window on the display.
//
// SDL's quit event is ignored: every window's close request comes on its own,
// as a window event, and the core passes it only to windows with a system
// menu. A window that another program destroyed asks to be closed, too.
//
// Under a window manager the desktop's stacking and its active window are
// the window manager's: what it did (raised a window for Alt+Tab, gave
// another program the keyboard) comes to the platform as input, and every
// mouse event names the window it came to, whose pixels the user saw.
// SDL's signal handlers are off: the signals that end a session, and the loss
// of the display, are the session's end (see Backend).
class SdlBackend : public Backend {
public:
    // Opens SDL's video; gives nothing when no display can be opened, with
    // SDL's reason in error.
    static std::unique_ptr<SdlBackend> open(std::string& error);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    int screen_width() const override;
    int screen_height() const override;
    int scale() const override { return m_placement.scale; }

    void sync_window(const WindowView& window) override;
    void destroy_window(Handle window) override;
    void raise_window(Handle window) override;
    void present(const WindowView& window) override;

    bool poll_input(InputEvent& event) override;
    void wait_for_input(int milliseconds) override;

    void beep(uint16_t kind) override;
    std::string clipboard_text() override;
    void set_clipboard_text(const std::string& text) override;
    bool high_contrast() const override { return m_look.high_contrast; }

    // Called after each frame reached the screen, for timing a start-up.
    using PresentHook = std::function<void(Handle window)>;
    void set_present_hook(PresentHook hook) { m_present_hook = std::move(hook); }

    // The part of the caption that drags its window, between the system box
    // and the minimise box, in outer coordinates: what SDL's hit test asks
    // about, from the window manager's side.
    struct DragArea {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        int last_x = 0; // where the last drag began
        int last_y = 0;
    };

private:
    SdlBackend();

    struct NativeWindow {
        Handle handle = 0;
        SDL_Window* window = nullptr;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        std::string title;
        bool shown = false;
        bool minimized = false;
        bool topmost = false;
        bool popup = false;
        bool presented = false; // the window surface holds a frame
        bool gone = false;      // destroyed by another program: SDL must not touch it again
        unsigned long x_window = 0; // the X window behind it, 0 on a desktop other than X
        SDL_Surface* surface = nullptr; // the one it was sent from; SDL makes a new one when the size changes
        DragArea drag;
    };

    NativeWindow* create_native(const WindowView& window);
    std::unique_ptr<NativeWindow> take_spare(const WindowView& window);
    void update_native(NativeWindow& native, const WindowView& window);
    void show_native(NativeWindow& native);
    void hide_native(NativeWindow& native);
    void hand_keyboard_on(const NativeWindow& leaving);
    void copy_frame(NativeWindow& native, const WindowView& window);
    std::vector<SDL_Rect> parts_to_send(const NativeWindow& native, const WindowView& window, const Rect& whole) const;
    void raise_topmost_windows();
    void drop_from_stack(Handle handle);

    NativeWindow* find_native(Handle handle);
    NativeWindow* find_native_by_id(uint32_t sdl_id);

    // SDL events become zero or more input events for the platform.
    void translate(const SDL_Event& event);
    void translate_window_event(const SDL_Event& event);
    void queue(InputEvent event) { m_pending.push_back(std::move(event)); }
    void window_destroyed_elsewhere(unsigned long x_window);
    // What the window manager did, passed on as the platform's input.
    void tell_of_active_window();
    void tell_of_stacking();
    SDL_Window* any_native_window() const;
    static void display_lost(void* backend);
    void watch_handed_move();
    static constexpr int WATCH_MOVE_MILLISECONDS = 10;

    // Where the platform's screen lies on the desktop, and at what scale;
    // the native windows' places and sizes are in device pixels.
    DesktopPlacement m_placement;
    DesktopLook m_look; // read once, as the program starts
    int m_display_width = 1024;
    int m_display_height = 768;
    std::map<Handle, std::unique_ptr<NativeWindow>> m_windows;
    std::vector<std::unique_ptr<NativeWindow>> m_spares; // hidden, each waiting for a window of its kind and size
    std::deque<InputEvent> m_pending;
    std::vector<Handle> m_stack; // shown windows as last raised, bottom first
    std::unique_ptr<SdlBeeper> m_beeper;
    std::unique_ptr<SdlSignals> m_signals;
    PresentHook m_present_hook;
    // The window whose caption press went to the window manager for a move,
    // until its button is seen up.
    SDL_Window* m_handed_move = nullptr;
    // Alt with a key types nothing: such a key's text that SDL also sends is dropped.
    bool m_last_key_had_alt = false;
    // The character the next key gives in the layout in use, as X told just
    // before SDL's event for that key.
    std::optional<char32_t> m_layout_character;
    bool m_hearing_window_manager = false;
    std::vector<Handle> m_told_stacking; // the window manager's order as last passed on
};

} // namespace platform
