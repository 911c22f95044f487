#pragma once

#include "platform/gfx/Types.h"
#include "platform/window/Message.h"

#include <cstdint>
#include <string_view>

namespace platform {

enum class MessageBoxIcon : uint8_t {
    none,
    stop,
    exclamation,
    question,
    information
};

// What message_box gives back: the OK button was chosen, or no box could be made.
namespace message_box_result {
constexpr int OK = 1;
constexpr int FAILED = 0;
} // namespace message_box_result

// A modal box centred on the screen: the icon at the left, the text (a line
// for each "\n") beside it, and an OK button under them that has the focus
// and is the default. The caption is "Numbrio" when none is given. It
// returns once OK is chosen: by a click, Enter, Space or Escape. While it is
// open it holds the mouse, so that the program's other windows get no
// input; their messages wait, and keystrokes typed before it opened are
// dropped. It makes no sound.
int message_box(std::string_view text, std::string_view caption, MessageBoxIcon icon);

// The box's window class and its layout.
class MessageBox {
public:
    static void install();
    static int show(std::string_view text, std::string_view caption, MessageBoxIcon icon);

    // Room around the box's content, and between the icon and the text.
    static constexpr int MARGIN = 16;
    static constexpr int BUTTON_WIDTH = 80;
    static constexpr uint16_t TEXT_ID = 0;
    static constexpr uint16_t OK_ID = 1;

    // One open box; a box opened from inside another's loop stacks on it.
    struct Call;

private:
    static Param procedure(Handle window, uint16_t message, uint16_t wparam, Param lparam);
    static Handle create(Call& call, std::string_view text, std::string_view caption);
    static void run(Call& call);
};

} // namespace platform
