#pragma once

#include "platform/window/Control.h"

namespace platform {

// The "static" class: a label of one or more lines, left-aligned, centred
// or right-aligned, on the background its parent chooses.
class StaticText final : public Control {
public:
    explicit StaticText(Handle window)
        : Control(window)
    {
    }

    Param handle_message(uint16_t message, uint16_t wparam, Param lparam) override;

private:
    void paint(Handle context) override;
    void repaint();

    // Whether the last paint left the parent's pixels behind the text, so
    // that new text must have them drawn again first.
    bool m_transparent = false;
};

} // namespace platform
