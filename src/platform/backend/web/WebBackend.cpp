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
// The windows' canvases lie on a layer inside it that counts in device
// pixels: the layer is shrunk by the device's pixel ratio, so a canvas at a
// whole number of the layer's pixels, of the size of its pixels, is drawn one
// canvas pixel to one device pixel wherever the ratio is 1.25 or 1.5, as
// crisp as at 1 or 2; at the scale s a window's pixel is s x s of them. The
// screen is fit again whenever the page's area or the ratio changes.
EM_JS(void, web_open_desktop, (), {
  const desk = Module.numbrioDesktop = {
    windows: new Map(),
    queue: [],
    wake: null,
    timer: null,
    dragging: null,
    lastDown: null,
    scale: 1,
    fit: 1,
    ratio: window.devicePixelRatio || 1,
  };
  desk.screen = Module['screen'] || document.body;
  desk.strip = Module['strip'] || null;
  desk.layer = document.createElement('div');
  desk.layer.className = 'numbrio-desk';
  desk.layer.style.position = 'absolute';
  desk.layer.style.left = '0';
  desk.layer.style.top = '0';
  desk.layer.style.transformOrigin = '0 0';
  desk.screen.appendChild(desk.layer);
  // Another fit is asked for once, however many changes come before it.
  desk.refit = () => {
    const type = numbrioBoundary.type.screen_changed;
    if (!desk.queue.some((event) => event.type == type))
      desk.push({ type: type });
  };
  // A size the pupil chose (0: the largest that fits), kept for the site.
  desk.choose = (scale) => {
    try {
      if (scale > 0)
        localStorage.setItem('numbrio-scale', String(scale));
      else
        localStorage.removeItem('numbrio-scale');
    } catch (error) {
      desk.chosen = scale;
    }
    desk.refit();
  };
  new ResizeObserver(() => desk.refit()).observe(desk.screen);
  const watchRatio = () => {
    const ratio = matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    ratio.addEventListener('change', () => {
      desk.refit();
      watchRatio();
    }, { once: true });
  };
  watchRatio();
});

// The screen in device pixels, each way, as the layer takes it now.
EM_JS(void, web_measure_screen, (int* size), {
  const desk = Module.numbrioDesktop;
  desk.ratio = window.devicePixelRatio || 1;
  const box = desk.screen.getBoundingClientRect();
  const width = Math.floor(box.width * desk.ratio);
  const height = Math.floor(box.height * desk.ratio);
  desk.layer.style.transform = `scale(${1 / desk.ratio})`;
  desk.layer.style.width = width + 'px';
  desk.layer.style.height = height + 'px';
  HEAP32[size >> 2] = width;
  HEAP32[(size >> 2) + 1] = height;
});

EM_JS(int, web_chosen_scale, (), {
  const desk = Module.numbrioDesktop;
  try {
    return +(localStorage.getItem('numbrio-scale') || 0);
  } catch (error) {
    return desk.chosen || 0;
  }
});

// The page hears of the scale and the largest that fits (its bar's
// "Smaller" and "Larger").
EM_JS(void, web_tell_scale, (int scale, int fit), {
  const desk = Module.numbrioDesktop;
  desk.scale = scale;
  desk.fit = fit;
  desk.screen.dispatchEvent(new CustomEvent('numbrio-scale', { detail: { scale: scale, fit: fit } }));
});

EM_JS(void, web_ask_refit, (), { Module.numbrioDesktop.refit(); });

WebBackend::WebBackend(Rect main_window)
    : m_main_window(main_window)
    , m_beeper(std::make_unique<WebBeeper>())
{
    web_open_desktop();
    refit();
    listen_for_input();
}

WebBackend::~WebBackend() = default;

int WebBackend::screen_width() const
{
    return std::max(1, m_device_screen.width() / m_scale);
}

int WebBackend::screen_height() const
{
    return std::max(1, m_device_screen.height() / m_scale);
}

// The largest whole scale at which the main window fits the screen, and
// every other window shown with it, as a dialog taller than the main
// window; at least 1. A size the pupil chose is taken when it is smaller.
bool WebBackend::refit()
{
    int size[2] = {};
    web_measure_screen(size);
    m_device_screen = Rect::from_size(0, 0, size[0], size[1]);
    auto fits = [this](const Rect& outer, int scale) {
        return outer.width() * scale <= m_device_screen.width() && outer.height() * scale <= m_device_screen.height();
    };
    int fit = LARGEST_SCALE;
    auto all_fit = [&](int scale) {
        if (!fits(m_main_window, scale))
            return false;
        for (const auto& [handle, window] : m_windows)
            if (window.counts_for_fit() && !fits(window.outer, scale))
                return false;
        return true;
    };
    while (fit > 1 && !all_fit(fit))
        --fit;
    int chosen = web_chosen_scale();
    int scale = chosen >= 1 ? std::min(chosen, fit) : fit;
    bool changed = scale != m_scale || m_device_screen != m_told_screen;
    m_scale = scale;
    m_told_screen = m_device_screen;
    web_tell_scale(m_scale, fit);
    return changed;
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
        desk.layer.appendChild(canvas);
        win = { canvas: canvas, context: canvas.getContext('2d'), strip: null };
        desk.windows.set(handle, win);
      }
      const canvas = win.canvas;
      const scale = desk.scale;
      win.left = left;
      win.top = top;
      win.drag = [drag_left, drag_top, drag_right, drag_bottom];
      let cleared = 0;
      if (canvas.width != width * scale || canvas.height != height * scale) {
        canvas.width = width * scale;
        canvas.height = height * scale;
        canvas.style.width = canvas.width + 'px';
        canvas.style.height = canvas.height + 'px';
        cleared = 1;
      }
      canvas.style.left = (left * scale) + 'px';
      canvas.style.top = (top * scale) + 'px';
      canvas.style.zIndex = layer;
      canvas.style.display = visible ? 'block' : 'none';
      const name = UTF8ToString(title);
      canvas.title = "";
      canvas.setAttribute('aria-label', name);
      if (minimized && desk.strip && !win.strip) {
        win.strip = document.createElement('button');
        win.strip.type = 'button';
        win.strip.className = 'numbrio-minimized';
        win.strip.addEventListener('click', () => desk.push({ type: numbrioBoundary.type.restored, window: handle }));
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
    bool counted = window.counts_for_fit();
    Rect counted_outer = window.outer;
    window.outer = view.outer;
    window.title = view.title;
    window.shown = view.shown;
    window.minimized = view.minimized;
    window.topmost = view.topmost;
    window.z = view.z;
    window.drag = view.drag;
    window.popup = view.popup;
    // A window that comes, goes or changes its size may need another scale.
    if (counted != window.counts_for_fit() || (counted && window.outer != counted_outer))
        web_ask_refit();
    // A window reaches the page with its first frame, so that no empty
    // canvas is ever seen.
    if (!window.shown)
        window.on_page = false;
    send_place(view.window, window);
    if (view.window == m_entry_top)
        send_text_entry();
}

void WebBackend::send_place(Handle handle, PageWindow& window)
{
    // Topmost windows stand above every other, each group in its own order.
    constexpr int TOPMOST_LAYER = 1 << 20;
    PageWindow::Place place { window.outer, window.title, (window.topmost ? TOPMOST_LAYER : 0) + window.z,
        window.shown && window.on_page && !window.minimized, window.shown && window.minimized, window.drag, m_scale };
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
    auto found = m_windows.find(handle);
    if (found != m_windows.end() && found->second.counts_for_fit())
        web_ask_refit();
    m_windows.erase(handle);
    web_remove_window(static_cast<int>(handle));
    if (handle == m_entry_top) {
        m_entry_top = 0;
        send_text_entry();
    }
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

// ---- Typing -----------------------------------------------------------------

// The text field that has the keyboard, as a text input of the page lying
// over it (in device pixels), so that a device without a keyboard opens its
// on-screen one and the browser keeps the field in view above it; handle 0:
// none, and the input lets the focus go. The focus moves from field to field
// through none, so the input waits for the program's next word before it
// lets go.
EM_JS(void, web_text_entry, (int handle, int left, int top, int width, int height), {
  const desk = Module.numbrioDesktop;
  if (!handle) {
    desk.entry = 0;
    queueMicrotask(() => {
      if (!desk.entry && desk.input && document.activeElement === desk.input)
        desk.input.blur();
    });
    return;
  }
  let input = desk.input;
  if (!input) {
    input = desk.input = document.createElement('input');
    input.type = 'text';
    input.className = 'numbrio-typing';
    input.tabIndex = -1;
    const attributes = {
      autocomplete: 'off',
      autocorrect: 'off',
      autocapitalize: 'off',
      spellcheck: 'false',
      enterkeyhint: 'done'
    };
    for (const name of Object.keys(attributes))
      input.setAttribute(name, attributes[name]);
    input.addEventListener('input', (event) => {
      if (!event.isComposing)
        desk.typed(input);
    });
    input.addEventListener('compositionend', () => desk.typed(input));
    desk.layer.appendChild(input);
  }
  desk.entry = handle;
  input.style.left = left + 'px';
  input.style.top = top + 'px';
  input.style.width = width + 'px';
  input.style.height = height + 'px';
  // Smaller than 16 of the page's pixels, a phone's browser would zoom in.
  input.style.fontSize = Math.max(16 * desk.ratio, height * 0.6) + 'px';
  if (document.activeElement !== input)
    input.focus();
});

void WebBackend::text_entry(Handle top, const Rect& field)
{
    m_entry_top = top;
    m_entry_field = field;
    send_text_entry();
}

void WebBackend::send_text_entry()
{
    PageWindow* window = m_entry_top ? find(m_entry_top) : nullptr;
    if (!window || !window->shown || window->minimized) {
        web_text_entry(0, 0, 0, 0, 0);
        return;
    }
    Rect field = m_entry_field.translated(window->outer.left, window->outer.top).scaled(m_scale);
    web_text_entry(static_cast<int>(m_entry_top), field.left, field.top, field.width(), field.height());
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
