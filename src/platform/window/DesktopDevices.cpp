#include "InputRouter.h"
#include "WindowApi.h"
#include "WindowInternals.h"

// The desktop's beeper and clipboard, and the mouse buttons held down.

namespace platform {

using namespace internal;

void message_beep(uint16_t kind)
{
    state().backend().beep(kind);
}

uint16_t mouse_buttons()
{
    return InputRouter::buttons();
}

std::string clipboard_text()
{
    return state().backend().clipboard_text();
}

void set_clipboard_text(const std::string& text)
{
    state().backend().set_clipboard_text(text);
}

} // namespace platform
