// Sections: opening; windows; presenting; the machine's services. Input and
// the rest are in WebInput.cpp.

#include "WebBackend.h"

#include "WebBeeper.h"
#include "WebInput.h"

#include "platform/gfx/Codepage.h"

#include <emscripten.h>

#include <algorithm>

namespace platform {

// ---- Opening ---------------------------------------------------------------

// The page's desktop: the element windows stand in (the page hands it over
// as the module's 'screen') and the strip for minimised windows ('strip').
// A canvas pixel is one device pixel, so a window is as crisp as on the
// desktop: at the scale s, a window of w of the platform's pixels is w * s
// device pixels, w * s / devicePixelRatio of the page's. Gives the density
// in dots per inch, as the desktop's Xft.dpi.
EM_JS(int, web_open_desktop, (), {
    const desk = Module.numbrioDesktop = {
        windows : new Map(),
        queue : [],
        wake : null,
        timer : null,
        dragging : null,
        lastDown : null,
        scale : 1,
    };
    desk.screen = Module['screen'] || document.body;
    desk.strip = Module['strip'] || null;
    desk.ratio = window.devicePixelRatio || 1;
    return Math.round(desk.ratio * 96);
});

EM_JS(void, web_set_scale, (int scale), { Module.numbrioDesktop.scale = scale; });

// The screen in device pixels, each way.
EM_JS(int, web_screen_size, (int vertical), {
    const desk = Module.numbrioDesktop;
    const box = desk.screen.getBoundingClientRect();
    return Math.floor((vertical ? box.height : box.width) * desk.ratio);
});

WebBackend::WebBackend()
    : m_beeper(std::make_unique<WebBeeper>())
{
    m_scale = display_scale(web_open_desktop(), nullptr);
    web_set_scale(m_scale);
    listen_for_input();
}

WebBackend::~WebBackend() = default;

int WebBackend::screen_width() const
{
    return std::max(1, web_screen_size(0) / m_scale);
}

int WebBackend::screen_height() const
{
    return std::max(1, web_screen_size(1) / m_scale);
}

// ---- Windows ---------------------------------------------------------------

// A window's canvas at its place (in the platform's pixels), size, stacking
// and visibility; a minimised one has a button in the strip instead. A
// canvas whose size changes loses its pixels, and says so.
EM_JS(int, web_place_window,
    (int handle, int left, int top, int width, int height, int layer, int visible, int minimized,
        const char* title, int drag_left, int drag_top, int drag_right, int drag_bottom),
    {
        const desk = Module.numbrioDesktop;
        let win = desk.windows.get(handle);
        if (!win) {
            const canvas = document.createElement('canvas');
            canvas.dataset.window = handle;
            canvas.className = 'numbrio-window';
            canvas.style.position = 'absolute';
            canvas.style.touchAction = 'none';
            canvas.style.display = 'none';
            desk.screen.appendChild(canvas);
            win = { canvas : canvas, context : canvas.getContext('2d'), strip : null };
            desk.windows.set(handle, win);
        }
        const canvas = win.canvas;
        const scale = desk.scale;
        const css = (value) => (value * scale / desk.ratio) + 'px';
        win.left = left;
        win.top = top;
        win.drag = [ drag_left, drag_top, drag_right, drag_bottom ];
        let cleared = 0;
        if (canvas.width != width * scale || canvas.height != height * scale) {
            canvas.width = width * scale;
            canvas.height = height * scale;
            canvas.style.width = css(width);
            canvas.style.height = css(height);
            cleared = 1;
        }
        canvas.style.left = css(left);
        canvas.style.top = css(top);
        canvas.style.zIndex = layer;
        canvas.style.display = visible ? 'block' : 'none';
        const name = UTF8ToString(title);
        canvas.title = "";
        canvas.setAttribute('aria-label', name);
        if (minimized && desk.strip && !win.strip) {
            win.strip = document.createElement('button');
            win.strip.type = 'button';
            win.strip.className = 'numbrio-minimized';
            win.strip.addEventListener('click', () => desk.push({ type : 8, window : handle }));
            desk.strip.appendChild(win.strip);
        }
        if (win.strip) {
            if (minimized)
                win.strip.textContent = name;
            else {
                win.strip.remove();
                win.strip = null;
            }
        }
        return cleared;
    });

EM_JS(void, web_remove_window, (int handle), {
    const desk = Module.numbrioDesktop;
    const win = desk.windows.get(handle);
    if (!win)
        return;
    win.canvas.remove();
    if (win.strip)
        win.strip.remove();
    desk.windows.delete(handle);
    if (desk.dragging && desk.dragging.window == handle)
        desk.dragging = null;
});

WebBackend::PageWindow* WebBackend::find(Handle handle)
{
    auto found = m_windows.find(handle);
    return found == m_windows.end() ? nullptr : &found->second;
}

void WebBackend::sync_window(const WindowView& view)
{
    PageWindow& window = m_windows[view.window];
    window.outer = view.outer;
    window.title = view.title;
    window.shown = view.shown;
    window.minimized = view.minimized;
    window.topmost = view.topmost;
    window.z = view.z;
    window.drag = view.drag;
    // A window reaches the page with its first frame, so that no empty
    // canvas is ever seen.
    if (!window.shown)
        window.on_page = false;
    send_place(view.window, window);
}

void WebBackend::send_place(Handle handle, PageWindow& window)
{
    // Topmost windows stand above every other, each group in its own order.
    constexpr int TOPMOST_LAYER = 1 << 20;
    PageWindow::Place place { window.outer, window.title, (window.topmost ? TOPMOST_LAYER : 0) + window.z,
        window.shown && window.on_page && !window.minimized, window.shown && window.minimized, window.drag };
    if (window.sent == place)
        return;
    window.sent = place;
    const Rect& drag = place.drag;
    bool cleared = web_place_window(static_cast<int>(handle), place.outer.left, place.outer.top,
        std::max(1, place.outer.width()), std::max(1, place.outer.height()), place.layer, place.visible,
        place.minimized, Codepage::to_utf8(place.title).c_str(), drag.left, drag.top, drag.right, drag.bottom);
    if (cleared)
        window.on_page = false;
}

void WebBackend::destroy_window(Handle handle)
{
    m_windows.erase(handle);
    web_remove_window(static_cast<int>(handle));
}

// The stacking is the z-order each sync hands over.
void WebBackend::raise_window(Handle) {}

// ---- Presenting ------------------------------------------------------------

// One part of a window's frame onto its canvas, from rows of RGBA bytes.
EM_JS(void, web_put_pixels, (int handle, const uint32_t* rows, int left, int top, int width, int height), {
    const win = Module.numbrioDesktop.windows.get(handle);
    if (!win)
        return;
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, rows, width * height * 4);
    win.context.putImageData(new ImageData(bytes, width, height), left, top);
});

void WebBackend::present(const WindowView& view)
{
    sync_window(view);
    PageWindow* window = find(view.window);
    if (!window || !view.pixels)
        return;
    send_frame(view.window, *window, view);
}

// Once the canvas holds a frame, only what was drawn since goes over.
void WebBackend::send_frame(Handle handle, PageWindow& window, const WindowView& view)
{
    const Surface& frame = *view.pixels;
    Rect whole = frame.bounds().intersected(Rect { 0, 0, window.outer.width() * m_scale, window.outer.height() * m_scale });
    if (whole.is_empty())
        return;
    std::vector<Rect> parts;
    if (!window.on_page || view.drawn.empty())
        parts.push_back(whole);
    else
        for (const Rect& area : view.drawn)
            if (Rect part = area.scaled(m_scale).intersected(whole); !part.is_empty())
                parts.push_back(part);
    for (const Rect& part : parts) {
        // The framebuffer's 0x00BBGGRR words are the canvas's bytes R, G, B
        // once their alpha is made opaque.
        m_rows.resize(static_cast<size_t>(part.width()) * part.height());
        uint32_t* to = m_rows.data();
        for (int y = part.top; y < part.bottom; ++y) {
            const Color* from = frame.pixels().data() + static_cast<size_t>(y) * frame.width() + part.left;
            for (int x = 0; x < part.width(); ++x)
                *to++ = from[x] | 0xFF000000u;
        }
        web_put_pixels(static_cast<int>(handle), m_rows.data(), part.left, part.top, part.width(), part.height());
    }
    if (!window.on_page) {
        window.on_page = true;
        send_place(handle, window);
    }
}

// ---- The machine's services ------------------------------------------------

void WebBackend::beep(uint16_t kind)
{
    m_beeper->beep(kind);
}

std::string WebBackend::clipboard_text()
{
    return m_clipboard;
}

// The page's clipboard is written too, where the browser allows it; it can
// only be read back with the user's leave, so the program reads its own.
EM_JS(void, web_write_clipboard, (const char* text), {
    if (navigator.clipboard && navigator.clipboard.writeText)
        navigator.clipboard.writeText(UTF8ToString(text)).catch(() => {});
});

void WebBackend::set_clipboard_text(const std::string& text)
{
    m_clipboard = text;
    web_write_clipboard(Codepage::to_utf8(text).c_str());
}

} // namespace platform
