// The floor under the click to an alert: what showing a window costs when
// the window is already made, as the desktop backend's spare ones are. A main
// window of Numbrio's size, and over it, again and again, a hidden borderless
// SDL window of the alert's size and kind (always on top, off the task bar,
// with an icon) is shown, filled and presented, then hidden again; before each
// map it asks again for the states that a window manager takes away from a
// withdrawn window, as the desktop backend does. Prints the
// medians, from the request to map it to SDL_ShowWindow's return (the map
// notification, which waits for the window manager where there is one) and
// to its first frame on the screen.
//
// Usage: numbrio_floor_map [ROUNDS]   (on the display in DISPLAY)

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int MAIN_WIDTH = 367;
constexpr int MAIN_HEIGHT = 270;
constexpr int ALERT_WIDTH = 236;
constexpr int ALERT_HEIGHT = 128;

double now_milliseconds()
{
    return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void fill(SDL_Window* window, Uint8 grey)
{
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface)
        return;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, grey, grey, grey));
    SDL_Rect block { 10, 10, 32, 32 };
    SDL_FillRect(surface, &block, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_UpdateWindowSurface(window);
}

// Lets the window manager finish with the windows (focus, stacking, its
// frame) before the next step, as a user's pause would.
void settle(int milliseconds)
{
    double until = now_milliseconds() + milliseconds;
    SDL_Event event;
    while (now_milliseconds() < until)
        while (SDL_WaitEventTimeout(&event, 1)) {
        }
}

void set_icon(SDL_Window* window)
{
    static std::vector<Uint32> pixels(32 * 32, 0xFF008080);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), 32, 32, 32, 32 * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon)
        return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

void ask_for_states(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    Display* display = info.info.x11.display;
    Atom states[] = { XInternAtom(display, "_NET_WM_STATE_ABOVE", False),
        XInternAtom(display, "_NET_WM_STATE_SKIP_TASKBAR", False),
        XInternAtom(display, "_NET_WM_STATE_SKIP_PAGER", False) };
    XChangeProperty(display, info.info.x11.window, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32,
        PropModeReplace, reinterpret_cast<unsigned char*>(states), 3);
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = argc > 1 ? std::atoi(argv[1]) : 100;
    if (rounds <= 0) {
        std::fprintf(stderr, "usage: %s [ROUNDS]\n", argv[0]);
        return 2;
    }
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "numbrio_floor_map: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Rect bounds { 0, 0, 1024, 768 };
    SDL_GetDisplayBounds(0, &bounds);
    SDL_Window* main = SDL_CreateWindow("Numbrio floor", (bounds.w - MAIN_WIDTH) / 2, (bounds.h - MAIN_HEIGHT) / 2,
        MAIN_WIDTH, MAIN_HEIGHT, SDL_WINDOW_BORDERLESS);
    SDL_Window* alert = SDL_CreateWindow("", (bounds.w - ALERT_WIDTH) / 2, (bounds.h - ALERT_HEIGHT) / 2, ALERT_WIDTH,
        ALERT_HEIGHT, SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR);
    if (!main || !alert) {
        std::fprintf(stderr, "numbrio_floor_map: %s\n", SDL_GetError());
        return 1;
    }
    set_icon(main);
    set_icon(alert);
    fill(main, 192);
    settle(300);
    std::vector<double> to_map, to_frame;
    for (int i = 0; i < rounds; ++i) {
        ask_for_states(alert);
        double asked = now_milliseconds();
        SDL_ShowWindow(alert);
        double mapped = now_milliseconds();
        fill(alert, i % 2 ? 255 : 224);
        double presented = now_milliseconds();
        SDL_RaiseWindow(alert);
        to_map.push_back(mapped - asked);
        to_frame.push_back(presented - asked);
        settle(20);
        SDL_HideWindow(alert);
        settle(20);
    }
    std::printf("map to notification, median: %.3f ms\n", median(to_map));
    std::printf("map to first frame, median: %.3f ms\n", median(to_frame));
    SDL_DestroyWindow(alert);
    SDL_DestroyWindow(main);
    SDL_Quit();
    return 0;
}
