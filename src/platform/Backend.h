#pragma once

#include "Message.h"

#include <string>

namespace platform {

struct Window;

struct InputEvent {
    enum class Type : uint8_t {
        mouse_move,
        mouse_down,
        mouse_up,
        key_down,
        key_up,
        text,           // typed characters, Windows-1252
        close_request,  // the desktop asks to close a window
        minimized,      // the desktop minimised a window
        restored,       // the desktop restored a window
        focus_lost,     // the desktop took the keyboard away from a window
        moved,          // the desktop moved a window; position is its new outer top-left
    };
    Type type = Type::mouse_move;
    Handle window = 0;  // for the window events; 0 for mouse and keys
    Point position;     // screen coordinates
    uint16_t button = mouse::LEFT;
    uint16_t key = 0;
    Param modifiers = 0; // key::WITH_* bits
    bool double_click = false;
    std::string text;
};

// What a desktop (or a test's pretend desktop) must give the platform: pixels
// out, raw input in, a place to rest, and a few services of the machine.
class Backend {
public:
    virtual ~Backend() = default;

    virtual int screen_width() const = 0;
    virtual int screen_height() const = 0;

    // A top-level window appeared, changed its place, size, title,
    // visibility or z-order, or is about to go.
    virtual void sync_window(const Window& window) = 0;
    virtual void destroy_window(Handle window) = 0;
    virtual void raise_window(Handle window) = 0;
    // Show the framebuffer of a shown window whose pixels changed; a desktop
    // may wait for the first frame to put the window on the screen.
    virtual void present(const Window& window) = 0;

    // Takes one waiting input event without waiting.
    virtual bool poll_input(InputEvent& event) = 0;
    // Rests until input arrives or the time passes.
    virtual void wait_for_input(int milliseconds) = 0;

    virtual void beep(uint16_t kind) = 0;
    virtual std::string clipboard_text() = 0;
    virtual void set_clipboard_text(const std::string& text) = 0;
};

} // namespace platform
