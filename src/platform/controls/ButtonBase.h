#pragma once

#include "platform/backend/AccessibleTree.h"
#include "platform/gfx/Types.h"
#include "platform/window/Control.h"

namespace platform {

// What every button shares: being pressed with the mouse or with Space,
// showing itself pushed in, clicking, and painting on request. A kind of
// button says only what a click does and how it looks.
class ButtonBase : public Control {
public:
    explicit ButtonBase(Handle window)
        : Control(window)
    {
    }

    Param handle_message(uint16_t message, uint16_t wparam, Param lparam) override;

    bool is_pushed() const { return m_pushed; }
    void set_pushed(bool pushed);
    // What a click does, then the click notification to the parent.
    void click();

protected:
    // What a click does before the parent hears of it.
    virtual void clicked() {}
    void paint(Handle context) override = 0;
    virtual Param dialog_code() const = 0;
    // What assistive technology is told of the button: its role, name and
    // its own states (the common ones are filled in already).
    virtual void describe(AccessibleNode& node) const = 0;

    bool is_enabled() const;
    bool has_focus() const;
    Rect bounds() const;
    void repaint();
    void notify(uint16_t code);

private:
    enum class Press : uint8_t {
        none,
        mouse,
        space
    };

    void press_with_mouse();
    void release_mouse(Point point);
    void cancel_press();

    Press m_press = Press::none;
    bool m_pushed = false;
};

} // namespace platform
