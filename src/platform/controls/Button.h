#pragma once

#include "ButtonBase.h"

#include <cstdint>

namespace platform {

// The "button" class: push button, default push button, check box, radio
// button and owner-drawn button, told apart by the kind in its style.
class Button final : public ButtonBase {
public:
    explicit Button(Handle window)
        : ButtonBase(window)
    {
    }

    // The button behind a window, or nullptr when the window is none.
    static Button* from(Handle window);

    uint32_t kind() const;
    bool is_checked() const { return m_checked; }
    void set_checked(bool checked);

protected:
    void clicked() override;
    void paint(Handle context) override;
    Param dialog_code() const override;
    void describe(AccessibleNode& node) const override;

private:
    void paint_push_button(Handle context);
    void paint_check_mark(Handle context, bool radio);
    void paint_owner_drawn(Handle context);
    void uncheck_rest_of_group();

    bool m_checked = false;
};

} // namespace platform
