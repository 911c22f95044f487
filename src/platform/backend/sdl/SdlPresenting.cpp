// Presenting: a window's pixels onto its native window, shown first when it
// is not yet.

#include "SdlBackend.h"

#include <SDL.h>

namespace platform {

void SdlBackend::present(const WindowView& window)
{
    NativeWindow* native = find_native(window.window);
    if (!native)
        native = create_native(window);
    if (!native || native->gone)
        return;
    bool showing = !native->shown;
    if (showing) {
        update_native(*native, window);
        show_native(*native);
    }
    copy_frame(*native, window);
    // Raising asks whether the window is mapped, a round trip that a window
    // manager still framing the window would make the first frame wait for.
    if (showing)
        raise_window(native->handle);
    if (native->presented && m_present_hook)
        m_present_hook(native->handle);
}

// Once the window surface holds a frame, only what was drawn since goes
// over: a pressed button, the card, a frame gone grey.
std::vector<SDL_Rect> SdlBackend::parts_to_send(
    const NativeWindow& native, const WindowView& window, const Rect& whole) const
{
    std::vector<SDL_Rect> parts;
    if (!native.presented || window.drawn.empty())
        parts.push_back({ whole.left, whole.top, whole.width(), whole.height() });
    else
        for (const Rect& area : window.drawn)
            if (Rect part = area.scaled(m_placement.scale).intersected(whole); !part.is_empty())
                parts.push_back({ part.left, part.top, part.width(), part.height() });
    return parts;
}

void SdlBackend::copy_frame(NativeWindow& native, const WindowView& window)
{
    SDL_Surface* surface = SDL_GetWindowSurface(native.window);
    if (!surface)
        return;
    if (!window.pixels)
        return;
    const Surface& frame = *window.pixels;
    Rect whole = Rect { 0, 0, surface->w, surface->h }.intersected(frame.bounds());
    if (whole.is_empty())
        return;
    if (surface != native.surface)
        native.presented = false;
    native.surface = surface;
    std::vector<SDL_Rect> parts = parts_to_send(native, window, whole);
    if (parts.empty())
        return;
    int bytes_per_pixel = surface->format->BytesPerPixel;
    for (const SDL_Rect& part : parts) {
        // The framebuffer's 0x00BBGGRR words are SDL's XBGR8888.
        const Color* from = frame.pixels().data() + static_cast<size_t>(part.y) * frame.width() + part.x;
        auto* to = static_cast<uint8_t*>(surface->pixels) + part.y * surface->pitch + part.x * bytes_per_pixel;
        if (SDL_ConvertPixels(part.w, part.h, SDL_PIXELFORMAT_XBGR8888, from, frame.width() * 4,
                surface->format->format, to, surface->pitch)
            != 0)
            return;
    }
    native.presented = SDL_UpdateWindowSurfaceRects(native.window, parts.data(), static_cast<int>(parts.size())) == 0;
}

} // namespace platform
