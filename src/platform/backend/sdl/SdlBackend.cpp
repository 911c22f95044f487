// Sections: opening; windows; the machine's services. Presenting is in
// SdlPresenting.cpp, SDL's events and their translation in SdlEvents.cpp.

#include "SdlBackend.h"

#include "SdlBeeper.h"
#include "SdlSignals.h"
#include "X11Desktop.h"
#include "X11Errors.h"

#include "platform/backend/DisplayScale.h"

#include "platform/gfx/BuiltinIcons.h"
#include "platform/gfx/Utf8.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>

namespace platform {

namespace {

// A press on the caption hands the window to the window manager for a move,
// which follows the pointer until the button is released. A tap whose
// release came before the window manager took the pointer would leave it
// moving the window until the next click; such a press stays an ordinary
// one, and a caption pressed and let go moves nothing.
SDL_HitTestResult hit_test(SDL_Window* window, const SDL_Point* point, void* data)
{
    auto& area = *static_cast<SdlBackend::DragArea*>(data);
    if (point->x < area.left || point->x >= area.right || point->y < area.top || point->y >= area.bottom)
        return SDL_HITTEST_NORMAL;
    if (!left_button_down_now(window))
        return SDL_HITTEST_NORMAL;
    area.last_x = point->x;
    area.last_y = point->y;
    return SDL_HITTEST_DRAGGABLE;
}

SdlBackend::DragArea drag_area_of(const WindowView& window, int scale)
{
    const Rect& drag = window.drag;
    return { drag.left * scale, drag.top * scale, drag.right * scale, drag.bottom * scale, 0, 0 };
}

void set_application_icon(SDL_Window* window)
{
    static const std::vector<uint32_t> pixels = to_argb(builtin_icon(BuiltinIcon::application));
    constexpr int SIZE = IconImage::SIZE;
    // SDL copies the pixels, so the surface may borrow them.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels.data()), SIZE, SIZE, 32,
        SIZE * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon)
        return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

} // namespace

// ---- Opening ---------------------------------------------------------------

std::unique_ptr<SdlBackend> SdlBackend::open(std::string& error)
{
    // Hints at their default priority, so that the user's SDL_* variables win.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A window surface backed by OpenGL costs a hidden context (tens of
    // milliseconds and about a hundred megabytes) for no gain here: the
    // platform draws every pixel itself.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Without it the first click into a window that lacks the focus only focuses it.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // An ordinary desktop program: the compositor stays on, the screen saver may run.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Only a desktop will do: SDL would otherwise fall back to drawing
    // nowhere, or on the bare console. Wayland's library complains on stderr
    // where it finds no runtime folder, so it is tried only where one is.
    bool wayland_possible = SDL_getenv("WAYLAND_DISPLAY") || SDL_getenv("XDG_RUNTIME_DIR");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland_possible ? "x11,wayland" : "x11");
    pass_over_errors_about_gone_windows();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    return std::unique_ptr<SdlBackend>(new SdlBackend());
}

// The scale is settled once, before the first window: the program lays its
// windows out in the platform's pixels, whatever the scale. A Wayland
// compositor scales the windows of a program like this one itself.
SdlBackend::SdlBackend()
    : m_beeper(std::make_unique<SdlBeeper>())
    , m_signals(std::make_unique<SdlSignals>())
{
    on_display_lost(display_lost, this);
    hear_of_destroyed_windows();
    const char* driver = SDL_GetCurrentVideoDriver();
    m_look = read_desktop_look();
    if (driver && std::string_view(driver) == "x11")
        m_placement.scale = display_scale(text_dpi(xft_dpi(), m_look.text_scaling), SDL_getenv("GDK_SCALE"));
    SDL_Rect bounds {};
    if (SDL_GetDisplayBounds(0, &bounds) == 0) {
        m_placement.origin = { bounds.x, bounds.y };
        m_display_width = bounds.w;
        m_display_height = bounds.h;
    }
}

// A few are plenty: the program shows an alert or a menu at a time.
static constexpr size_t MOST_SPARES = 4;

SdlBackend::~SdlBackend()
{
    for (auto& [handle, native] : m_windows) {
        if (native->gone)
            ready_to_destroy_gone_window(native->window);
        SDL_DestroyWindow(native->window);
    }
    m_windows.clear();
    for (auto& native : m_spares)
        SDL_DestroyWindow(native->window);
    m_spares.clear();
    m_beeper.reset();
    m_signals.reset();
    on_display_lost(nullptr, nullptr);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

// The primary display (SDL's first), in the platform's pixels; its top-left
// corner is the platform's (0, 0) wherever it lies on the desktop.
int SdlBackend::screen_width() const
{
    SDL_Rect bounds {};
    int width = SDL_GetDisplayBounds(0, &bounds) == 0 ? bounds.w : m_display_width;
    return width / m_placement.scale;
}

int SdlBackend::screen_height() const
{
    SDL_Rect bounds {};
    int height = SDL_GetDisplayBounds(0, &bounds) == 0 ? bounds.h : m_display_height;
    return height / m_placement.scale;
}

// ---- Windows ---------------------------------------------------------------

SdlBackend::NativeWindow* SdlBackend::find_native(Handle handle)
{
    auto found = m_windows.find(handle);
    return found == m_windows.end() ? nullptr : found->second.get();
}

SdlBackend::NativeWindow* SdlBackend::find_native_by_id(uint32_t sdl_id)
{
    SDL_Window* window = SDL_GetWindowFromID(sdl_id);
    if (!window)
        return nullptr;
    for (auto& [handle, native] : m_windows)
        if (native->window == window)
            return native.get();
    return nullptr;
}

// A window reaches the desktop with its first frame (see present), so one
// that is shown and hidden again before the program rests never does. A
// window manager that is still framing a window when it goes may destroy the
// frame under SDL's feet; nor is an empty window ever seen.
void SdlBackend::sync_window(const WindowView& window)
{
    if (NativeWindow* native = find_native(window.window))
        update_native(*native, window);
}

// What SDL fixes when it makes a window (a pop-up menu's kind, staying off
// the task bar) must match; the rest a spare takes on in update_native. So
// must the size: under a window manager, resizing a hidden window waits for
// the window manager, which SDL polls in steps of ten milliseconds, so a
// window of another size costs less made anew.
std::unique_ptr<SdlBackend::NativeWindow> SdlBackend::take_spare(const WindowView& window)
{
    Rect place = m_placement.to_desktop(window.outer);
    int width = std::max(1, place.width());
    int height = std::max(1, place.height());
    auto fits = [&](const std::unique_ptr<NativeWindow>& spare) {
        return spare->popup == window.popup && spare->topmost == window.topmost && spare->width == width
            && spare->height == height;
    };
    auto found = std::find_if(m_spares.begin(), m_spares.end(), fits);
    if (found == m_spares.end())
        return nullptr;
    std::unique_ptr<NativeWindow> native = std::move(*found);
    m_spares.erase(found);
    native->handle = window.window;
    wait_until_let_go(native->window);
    return native;
}

SdlBackend::NativeWindow* SdlBackend::create_native(const WindowView& window)
{
    if (auto spare = take_spare(window)) {
        NativeWindow* taken = spare.get();
        m_windows[window.window] = std::move(spare);
        return taken;
    }
    auto native = std::make_unique<NativeWindow>();
    native->handle = window.window;
    native->topmost = window.topmost;
    native->popup = window.popup;
    Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
    if (native->popup)
        flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR;
    else if (native->topmost)
        flags |= SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR;
    Rect place = m_placement.to_desktop(window.outer);
    native->x = place.left;
    native->y = place.top;
    native->width = std::max(1, place.width());
    native->height = std::max(1, place.height());
    native->title = window.title;
    native->window = SDL_CreateWindow(utf8::repaired(window.title).c_str(), native->x, native->y, native->width,
        native->height, flags);
    if (!native->window)
        return nullptr;
    set_application_icon(native->window);
    SDL_SetWindowHitTest(native->window, hit_test, &native->drag);
    native->x_window = x11_window(native->window);
    if (!m_hearing_window_manager) {
        hear_of_window_manager(native->window);
        m_hearing_window_manager = true;
    }
    NativeWindow* created = native.get();
    m_windows[window.window] = std::move(native);
    return created;
}

void SdlBackend::update_native(NativeWindow& native, const WindowView& window)
{
    if (native.gone)
        return;
    native.drag = drag_area_of(window, m_placement.scale);
    if (window.title != native.title) {
        native.title = window.title;
        SDL_SetWindowTitle(native.window, utf8::repaired(window.title).c_str());
    }
    Rect place = m_placement.to_desktop(window.outer);
    int width = std::max(1, place.width());
    int height = std::max(1, place.height());
    if (width != native.width || height != native.height) {
        native.width = width;
        native.height = height;
        native.presented = false;
        SDL_SetWindowSize(native.window, width, height);
    }
    // A window the window manager moved between two device pixels of one of
    // the platform's stays where it was put.
    Point where = m_placement.from_desktop({ native.x, native.y });
    if (window.outer.left != where.x || window.outer.top != where.y) {
        native.x = place.left;
        native.y = place.top;
        if (native.shown || !move_hidden_window(native.window, native.x, native.y))
            SDL_SetWindowPosition(native.window, native.x, native.y);
    }
    if (window.topmost != native.topmost && !native.popup) {
        native.topmost = window.topmost;
        SDL_SetWindowAlwaysOnTop(native.window, window.topmost ? SDL_TRUE : SDL_FALSE);
    }
    if (!window.shown && native.shown)
        hide_native(native);
    if (native.shown && window.minimized != native.minimized) {
        native.minimized = window.minimized;
        if (window.minimized) {
            hand_keyboard_on(native);
            SDL_MinimizeWindow(native.window);
        } else {
            SDL_RestoreWindow(native.window);
        }
    }
}

// A window stands where it was made or last moved while hidden (see
// update_native): its hints tell the window manager that the place is the
// user's, so it is not placed anew, nor moved again after the map, which
// would cost the first frame a round trip to the window manager.
void SdlBackend::show_native(NativeWindow& native)
{
    ask_for_window_states(native.window);
    SDL_ShowWindow(native.window);
    if (native.topmost && !native.popup)
        keep_window_states(native.window);
    // A window hidden while minimised would come back as an icon.
    if (SDL_GetWindowFlags(native.window) & SDL_WINDOW_MINIMIZED)
        SDL_RestoreWindow(native.window);
    native.shown = true;
    native.minimized = false;
}

void SdlBackend::hide_native(NativeWindow& native)
{
    hand_keyboard_on(native);
    SDL_HideWindow(native.window);
    native.shown = false;
    native.presented = false;
    drop_from_stack(native.handle);
}

// Without a window manager, SDL gives a shown window the keyboard in a way
// that loses it when that window goes; the keyboard then passes to the
// window raised last, as a window manager would do. The platform routes keys
// to its own focus, whichever of its windows the desktop gave them to.
void SdlBackend::hand_keyboard_on(const NativeWindow& leaving)
{
    if (SDL_GetKeyboardFocus() != leaving.window)
        return;
    for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it) {
        NativeWindow* next = find_native(*it);
        if (next && next != &leaving && next->shown && !next->minimized && !next->popup && !next->gone) {
            SDL_SetWindowInputFocus(next->window);
            return;
        }
    }
}

void SdlBackend::destroy_window(Handle handle)
{
    auto found = m_windows.find(handle);
    if (found == m_windows.end())
        return;
    std::unique_ptr<NativeWindow> native = std::move(found->second);
    m_windows.erase(found);
    if (m_handed_move == native->window)
        m_handed_move = nullptr;
    if (native->shown)
        hide_native(*native);
    drop_from_stack(handle);
    native->handle = 0;
    // A minimised one would come back minimised; it is not worth keeping.
    if (native->gone)
        ready_to_destroy_gone_window(native->window);
    if (native->minimized || native->gone) {
        SDL_DestroyWindow(native->window);
        return;
    }
    if (m_spares.size() >= MOST_SPARES) {
        SDL_DestroyWindow(m_spares.front()->window);
        m_spares.erase(m_spares.begin());
    }
    m_spares.push_back(std::move(native));
}

void SdlBackend::drop_from_stack(Handle handle)
{
    std::erase(m_stack, handle);
}

void SdlBackend::raise_window(Handle handle)
{
    NativeWindow* native = find_native(handle);
    if (!native || !native->shown || native->gone)
        return;
    SDL_RaiseWindow(native->window);
    drop_from_stack(handle);
    m_stack.push_back(handle);
    // A window manager keeps the topmost windows above by itself; without one
    // they are raised again after any other window.
    if (!native->topmost)
        raise_topmost_windows();
}

void SdlBackend::raise_topmost_windows()
{
    for (Handle handle : std::vector<Handle>(m_stack)) {
        NativeWindow* native = find_native(handle);
        if (native && native->topmost && native->shown && !native->gone) {
            SDL_RaiseWindow(native->window);
            drop_from_stack(handle);
            m_stack.push_back(handle);
        }
    }
}

// ---- The machine's services ------------------------------------------------

void SdlBackend::beep(uint16_t kind)
{
    m_beeper->beep(kind);
}

std::string SdlBackend::clipboard_text()
{
    char* text = SDL_GetClipboardText();
    std::string bytes = text ? utf8::repaired(text) : std::string();
    SDL_free(text);
    return bytes;
}

void SdlBackend::set_clipboard_text(const std::string& text)
{
    SDL_SetClipboardText(utf8::repaired(text).c_str());
}

} // namespace platform
