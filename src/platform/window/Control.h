#pragma once

#include "Message.h"

namespace platform {

// The behaviour of one of the platform's own controls, attached to its window.
class Control {
public:
    explicit Control(Handle window)
        : m_window(window)
    {
    }
    virtual ~Control() = default;
    Handle window() const { return m_window; }
    virtual Param handle_message(uint16_t message, uint16_t wparam, Param lparam) = 0;

protected:
    // Answers a paint message: the whole control drawn anew in its own context.
    Param paint_message();
    virtual void paint(Handle context) = 0;

private:
    Handle m_window;
};

} // namespace platform
