// The floor under Numbrio's figures: what the libraries alone cost. A window
// of the main window's size, made the way the desktop backend makes its
// windows (SDL, no OpenGL, a borderless window centred on the screen), with
// fontconfig loaded and the program's face looked up, then one frame (a grey
// card with a black block where the problem stands) and a rest until the
// window is closed or the process is stopped.

#include <SDL.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>

namespace {

constexpr int WIDTH = 367;
constexpr int HEIGHT = 270;

bool find_face()
{
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config)
        return false;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Liberation Sans:bold"));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    bool found = match != nullptr;
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
}

void draw(SDL_Window* window)
{
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface)
        return;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 192, 192, 192));
    // Where Numbrio's card shows its problem, in the same black.
    SDL_Rect block { 20, 60, 200, 40 };
    SDL_FillRect(surface, &block, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_UpdateWindowSurface(window);
}

} // namespace

int main()
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "numbrio_floor: %s\n", SDL_GetError());
        return 1;
    }
    if (!find_face())
        std::fprintf(stderr, "numbrio_floor: no face found\n");
    SDL_Rect bounds { 0, 0, 1024, 768 };
    SDL_GetDisplayBounds(0, &bounds);
    SDL_Window* window = SDL_CreateWindow("Numbrio floor", (bounds.w - WIDTH) / 2, (bounds.h - HEIGHT) / 2, WIDTH,
        HEIGHT, SDL_WINDOW_BORDERLESS);
    if (!window) {
        std::fprintf(stderr, "numbrio_floor: %s\n", SDL_GetError());
        return 1;
    }
    draw(window);
    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
            SDL_UpdateWindowSurface(window);
        if (event.type == SDL_QUIT)
            break;
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
