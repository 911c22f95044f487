// A small program that shows the platform on the real desktop, until the
// program itself runs there: one window, centred on the screen, with a push
// button and a menu bar. It prints one line for each thing the user does
// ("click 101", "menu 1", "close", "key 65", "char 97", ...) and, first,
// where its windows are, so that a test that drives it from outside knows
// where to click.
//
// Options:
//   --second-window  also opens "Caption only", a window without a system
//                    menu, whose close requests must come to nothing
//   --alert          a click on the button also beeps and opens a message
//                    box, "Demo alert"; "alert <result>" follows once it closed
//   --timing         prints "frame <window> <nanoseconds>" on the steady
//                    clock each time a frame reaches the screen

#include "platform/Api.h"
#include "platform/Desktop.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlStartup.h"
#include "platform/controls/Menu.h"
#include "platform/controls/MessageBox.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

using namespace platform;

namespace {

constexpr uint16_t BUTTON_ID = 101;
constexpr int WIDTH = 320;
constexpr int HEIGHT = 200;
const Rect BUTTON_PLACE = Rect::from_size(20, 20, 120, 32);

struct Demo {
    Handle main = 0;
    Handle second = 0;
    Handle button = 0;
    bool alert_on_click = false;
    bool running = true;
};
Demo s_demo;

// A printf-like function, so that the compiler checks each format against its values.
[[gnu::format(printf, 1, 2)]] void say(const char* format, ...)
{
    std::va_list values;
    va_start(values, format);
    std::vprintf(format, values);
    va_end(values);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void say_rect(const char* what, const Rect& rect)
{
    say("%s %d %d %d %d", what, rect.left, rect.top, rect.width(), rect.height());
}

void clicked()
{
    say("click %d", BUTTON_ID);
    if (!s_demo.alert_on_click)
        return;
    MessageBeep(beep::EXCLAMATION);
    int result = message_box("The button was pressed.", "Demo alert", MessageBoxIcon::information);
    say("alert %d", result);
}

// Ctrl+C puts a text with a character beyond ASCII on the clipboard, Ctrl+V
// prints what the clipboard holds as bytes, so that a test sees the round trip.
const char CLIPBOARD_SAMPLE[] = "12 \xC3\xB7 4 = 3";

void clipboard_key(uint16_t code)
{
    if (code == 'C') {
        set_clipboard_text(CLIPBOARD_SAMPLE);
        say("copied");
    } else if (code == 'V') {
        std::string bytes;
        for (unsigned char byte : clipboard_text()) {
            if (!bytes.empty())
                bytes += ' ';
            bytes += std::to_string(byte);
        }
        say("pasted %s", bytes.c_str());
    }
}

Param demo_procedure(Handle window, uint16_t message, uint16_t wparam, Param lparam)
{
    const char* which = window == s_demo.second ? " second" : "";
    switch (message) {
    case msg::COMMAND:
        // A control names itself in the low half; a menu item leaves it 0.
        if ((lparam & 0xFFFF) && wparam == BUTTON_ID)
            clicked();
        else if (lparam & 0xFFFF)
            say("click %d", wparam);
        else
            say("menu %d", wparam);
        return 0;
    case msg::CLOSE:
        say("close%s", which);
        if (window == s_demo.main)
            s_demo.running = false;
        destroy_window(window);
        return 0;
    case msg::SIZE:
        say("%s%s", wparam == size::MINIMIZED ? "minimized" : "restored", which);
        return 0;
    case msg::KEY_DOWN:
        if (lparam & key::WITH_CONTROL)
            clipboard_key(wparam);
        say("key %d", wparam);
        return 0;
    case msg::CHARACTER:
        say("char %d", wparam);
        return 0;
    default:
        break;
    }
    return default_window_proc(window, message, wparam, lparam);
}

void print_frame_times(Backend& backend)
{
    auto* sdl = dynamic_cast<SdlBackend*>(&backend);
    if (!sdl)
        return;
    sdl->set_present_hook([](Handle window) {
        auto since_epoch = std::chrono::steady_clock::now().time_since_epoch();
        auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch).count();
        say("frame %u %lld", static_cast<unsigned>(window), static_cast<long long>(nanoseconds));
    });
}

bool open_windows(bool second_window)
{
    WindowClass demo;
    demo.name = "demo";
    demo.procedure = demo_procedure;
    demo.background = GetStockObject(stock::LIGHT_GRAY_BRUSH);
    register_class(demo);

    int left = (system_metric(metric::SCREEN_WIDTH) - WIDTH) / 2;
    int top = (system_metric(metric::SCREEN_HEIGHT) - HEIGHT) / 2;
    uint32_t frame = style::CAPTION | style::SYSTEM_MENU | style::MINIMIZE_BOX;
    s_demo.main = create_window("demo", "Platform demo", frame, Rect::from_size(left, top, WIDTH, HEIGHT));
    Handle menu = CreateMenu();
    AppendMenu(menu, 1, "&File");
    AppendMenu(menu, 2, "&Help");
    SetMenu(s_demo.main, menu);
    s_demo.button = create_window("button", "Press me", style::VISIBLE | style::TAB_STOP | style::PUSH_BUTTON,
        BUTTON_PLACE, s_demo.main, BUTTON_ID);
    if (!s_demo.button)
        return false;
    show_window(s_demo.main, true);
    say_rect("window", window_rect(s_demo.main));
    Rect inner = client_rect_on_screen(s_demo.main);
    say_rect("button", BUTTON_PLACE.translated(inner.left, inner.top));
    say("menu-bar %s", GetMenu(s_demo.main) ? "yes" : "no");

    if (second_window) {
        s_demo.second = create_window("demo", "Caption only", style::CAPTION | style::VISIBLE,
            Rect::from_size(20, 20, 240, 120));
        say_rect("second", window_rect(s_demo.second));
        bring_to_top(s_demo.main);
        activate_window(s_demo.main);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    bool second_window = false;
    bool timing = false;
    for (int i = 1; i < argc; ++i) {
        second_window = second_window || std::strcmp(argv[i], "--second-window") == 0;
        timing = timing || std::strcmp(argv[i], "--timing") == 0;
        s_demo.alert_on_click = s_demo.alert_on_click || std::strcmp(argv[i], "--alert") == 0;
    }
    std::unique_ptr<Backend> backend = make_sdl_backend();
    if (!backend) {
        std::fprintf(stderr, "numbrio: cannot open a display (%s)\n", sdl_startup_error().c_str());
        return 1;
    }
    if (timing)
        print_frame_times(*backend);
    Desktop desktop(std::move(backend));
    if (!open_windows(second_window)) {
        std::fprintf(stderr, "numbrio_demo: the platform has no push button\n");
        return 1;
    }

    Message message;
    while (s_demo.running) {
        get_message(message, 0);
        translate_message(message);
        dispatch_message(message);
    }
    return 0;
}
