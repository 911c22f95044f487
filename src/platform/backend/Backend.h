#pragma once

#include "AccessibleTree.h"
#include "Input.h"
#include "SessionEnd.h"

#include "platform/gfx/Surface.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

// The kinds of beep a desktop plays.
namespace beep {
constexpr uint16_t STOP = 0x10;
constexpr uint16_t EXCLAMATION = 0x30;
}

// All a desktop is told of one top-level window: enough to put its pixels
// on the screen and to let the desktop move it, nothing of how it was made.
struct WindowView {
    Handle window = 0;
    Rect outer;                       // on the screen
    std::string title;                // Windows-1252
    bool shown = false;
    bool minimized = false;
    bool topmost = false;             // kept above the other windows
    bool popup = false;               // topmost and frameless, as a menu: never given the keyboard
    int z = 0;                        // place in the z-order, the bottom one lowest
    Rect drag;                        // the part of the caption that moves the window, in its own coordinates
    const Surface* pixels = nullptr;  // the whole outer rectangle at the desktop's scale, when presented
    // When presented and not empty: the only parts of the pixels that changed
    // since the last present, in the window's own coordinates (the
    // platform's pixels, before the scale).
    std::vector<Rect> drawn;
};

// What a desktop (or a test's pretend desktop) must give the platform: pixels
// out, raw input in, a place to rest, and a few services of the machine.
class Backend {
public:
    virtual ~Backend() = default;

    // The primary display in the platform's pixels, with its top-left corner
    // at (0, 0): the desktop places windows on that display and hands input
    // over in the same coordinates.
    virtual int screen_width() const = 0;
    virtual int screen_height() const = 0;
    // Device pixels for each of the platform's pixels, each way: a window's
    // pixels come 'scale' times its outer size.
    virtual int scale() const { return 1; }

    // A top-level window appeared, changed its place, size, title,
    // visibility or z-order.
    virtual void sync_window(const WindowView& window) = 0;
    virtual void destroy_window(Handle window) = 0;
    virtual void raise_window(Handle window) = 0;
    // Show the framebuffer of a shown window whose pixels changed; a desktop
    // may wait for the first frame to put the window on the screen.
    virtual void present(const WindowView& window) = 0;

    // High contrast, when the desktop's user asked for it: the platform
    // draws in its high-contrast scheme from the start. A desktop that learns
    // of a change while the program runs hands over an
    // InputEvent::Type::look_changed, and the platform asks again.
    virtual bool high_contrast() const { return false; }

    // Assistive technology. A desktop that has a screen reader (or any
    // other client of its accessibility service) listening says so; only
    // then does the platform build trees, and after each present it hands
    // over the tree of every shown top-level window that changed since it
    // last handed one over. A tree goes with its window: destroy_window, or
    // a sync_window that hides it, ends it. What the user does through the
    // assistive technology comes back as input:
    // InputEvent::Type::accessible_action, with the window, the node's id,
    // the action and, for set_value, the text.
    virtual bool wants_accessibility() const { return false; }
    virtual void accessible_tree(const AccessibleTree&) {}

    // Takes one waiting input event without waiting.
    virtual bool poll_input(InputEvent& event) = 0;
    // Rests until input arrives or the time passes; with NO_TIMEOUT, until
    // input arrives however long that takes.
    static constexpr int NO_TIMEOUT = -1;
    virtual void wait_for_input(int milliseconds) = 0;

    // Where typing goes: a text field has the keyboard, lying at field in
    // its top-level window's own coordinates; with top 0, no text field has
    // it. A desktop without a keyboard of its own shows its on-screen one.
    virtual void text_entry(Handle top, const Rect& field)
    {
        (void)top;
        (void)field;
    }

    virtual void beep(uint16_t kind) = 0;
    virtual std::string clipboard_text() = 0;
    virtual void set_clipboard_text(const std::string& text) = 0;

    // What the program does when its session ends under it; it must end the
    // process. A desktop calls it where the program waits or draws, never
    // inside a signal handler, and nothing can be drawn any more once the
    // display has gone. Without one the process just ends as the end asks.
    using SessionEndHook = std::function<void(const SessionEnd& end)>;
    void set_session_end_hook(SessionEndHook hook) { m_session_end_hook = std::move(hook); }

protected:
    [[noreturn]] void end_session(const SessionEnd& end)
    {
        if (m_session_end_hook)
            m_session_end_hook(end);
        finish_process(end);
    }

private:
    SessionEndHook m_session_end_hook;
};

} // namespace platform
