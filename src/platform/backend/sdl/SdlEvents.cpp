// SDL's events: the waits and polls of the platform, and each event turned
// into the platform's input.

#include "SdlBackend.h"

#include "SdlInput.h"
#include "SdlSignals.h"
#include "X11Desktop.h"
#include "X11Keys.h"

#include "platform/system/Catalogue.h"

#include <SDL.h>

#include <algorithm>

namespace platform {

// A caption press handed to the window manager whose button was let go
// before the window manager took the pointer would leave the window following
// the pointer; once the button is seen up, the move is called off.
void SdlBackend::watch_handed_move()
{
    if (!m_handed_move)
        return;
    if (!left_button_down_now(m_handed_move)) {
        cancel_window_manager_move(m_handed_move);
        m_handed_move = nullptr;
    }
}

bool SdlBackend::poll_input(InputEvent& event)
{
    watch_handed_move();
    SDL_Event sdl_event;
    while (m_pending.empty() && SDL_PollEvent(&sdl_event))
        translate(sdl_event);
    if (m_pending.empty())
        return false;
    event = std::move(m_pending.front());
    m_pending.pop_front();
    return true;
}

// SDL's wait sleeps on the display connection and wakes as soon as anything
// arrives; an event that means nothing to the platform (an exposure, say)
// does not cut the rest short. Without a time it sets no timer at all, so a
// resting program is not woken until there is input; but while a move is
// handed to the window manager, the button is looked at now and then
// whatever the time: the release of a tap that came before the window
// manager took the pointer reaches nobody (SDL drops it, having never seen
// the press), and nothing else would wake the program to call the move off.
void SdlBackend::wait_for_input(int milliseconds)
{
    SDL_Event sdl_event;
    Uint64 deadline = milliseconds < 0 ? 0 : SDL_GetTicks64() + static_cast<Uint64>(milliseconds);
    while (m_pending.empty()) {
        int slice = NO_TIMEOUT;
        if (milliseconds >= 0) {
            Uint64 now = SDL_GetTicks64();
            if (now >= deadline)
                return;
            slice = static_cast<int>(deadline - now);
        }
        if (m_handed_move)
            slice = slice == NO_TIMEOUT ? WATCH_MOVE_MILLISECONDS : std::min(slice, WATCH_MOVE_MILLISECONDS);
        bool arrived = false;
        if (slice == NO_TIMEOUT) {
            if (!SDL_WaitEvent(&sdl_event))
                return;
            arrived = true;
        } else {
            arrived = SDL_WaitEventTimeout(&sdl_event, slice);
        }
        watch_handed_move();
        if (arrived)
            translate(sdl_event);
    }
}

void SdlBackend::translate(const SDL_Event& event)
{
    if (int signal = m_signals->signal_of(event))
        end_session({ signal });
    switch (event.type) {
    case SDL_SYSWMEVENT:
        if (unsigned long destroyed = destroyed_window(event))
            window_destroyed_elsewhere(destroyed);
        else if (WindowManagerNews news = window_manager_news(event); news == WindowManagerNews::active_window)
            tell_of_active_window();
        else if (news == WindowManagerNews::stacking)
            tell_of_stacking();
        if (std::optional<char32_t> character = x11_key_character(event))
            m_layout_character = character;
        break;
    case SDL_WINDOWEVENT:
        translate_window_event(event);
        break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (NativeWindow* native = find_native_by_id(SdlInput::window_of_mouse_event(event)))
            if (auto input = SdlInput::mouse_event(event, { native->x, native->y })) {
                input->position = m_placement.from_desktop(input->position);
                input->window = native->handle;
                queue(std::move(*input));
            }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (event.type == SDL_KEYDOWN)
            m_last_key_had_alt = SdlInput::is_shortcut_alt(event.key.keysym.mod);
        if (auto input = SdlInput::key_event(event, m_layout_character.value_or(0)))
            queue(std::move(*input));
        m_layout_character.reset();
        break;
    case SDL_TEXTINPUT:
        if (auto input = SdlInput::text_event(event); input && !m_last_key_had_alt)
            queue(std::move(*input));
        break;
    default:
        break;
    }
}

void SdlBackend::translate_window_event(const SDL_Event& event)
{
    NativeWindow* native = find_native_by_id(event.window.windowID);
    if (!native)
        return;
    InputEvent input;
    input.window = native->handle;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
        input.type = InputEvent::Type::close_request;
        queue(input);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        if (!native->minimized) {
            native->minimized = true;
            input.type = InputEvent::Type::minimized;
            queue(input);
        }
        break;
    case SDL_WINDOWEVENT_RESTORED:
        if (native->minimized) {
            native->minimized = false;
            input.type = InputEvent::Type::restored;
            queue(input);
        }
        break;
    case SDL_WINDOWEVENT_MOVED:
        if (event.window.data1 != native->x || event.window.data2 != native->y) {
            native->x = event.window.data1;
            native->y = event.window.data2;
            input.type = InputEvent::Type::moved;
            input.position = m_placement.from_desktop({ native->x, native->y });
            queue(input);
        }
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        // The window surface still holds the last frame.
        if (native->presented)
            SDL_UpdateWindowSurface(native->window);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        input.type = InputEvent::Type::focus_lost;
        queue(input);
        break;
    case SDL_WINDOWEVENT_HIT_TEST: {
        // SDL keeps a press that starts a drag from the program; the platform
        // still hears of it, since a press on a caption activates its window.
        input.position = m_placement.from_desktop({ native->x + native->drag.last_x, native->y + native->drag.last_y });
        input.type = InputEvent::Type::mouse_down;
        queue(input);
        input.type = InputEvent::Type::mouse_up;
        queue(input);
        m_handed_move = native->window;
        break;
    }
    default:
        break;
    }
}

// A window another program destroyed is closed as its close command would
// close it; the window it was is never asked for again. A spare one just goes.
void SdlBackend::window_destroyed_elsewhere(unsigned long x_window)
{
    for (auto& [handle, native] : m_windows) {
        if (native->gone || x11_window(native->window) != x_window)
            continue;
        native->gone = true;
        native->shown = false;
        native->presented = false;
        drop_from_stack(handle);
        if (m_handed_move == native->window)
            m_handed_move = nullptr;
        InputEvent input;
        input.type = InputEvent::Type::close_request;
        input.window = handle;
        queue(input);
        return;
    }
    auto spare = std::find_if(m_spares.begin(), m_spares.end(),
        [&](const std::unique_ptr<NativeWindow>& native) { return x11_window(native->window) == x_window; });
    if (spare != m_spares.end()) {
        ready_to_destroy_gone_window((*spare)->window);
        SDL_DestroyWindow((*spare)->window);
        m_spares.erase(spare);
    }
}

SDL_Window* SdlBackend::any_native_window() const
{
    for (const auto& [handle, native] : m_windows)
        if (!native->gone)
            return native->window;
    return m_spares.empty() ? nullptr : m_spares.front()->window;
}

// No window is active while the window manager goes from one to the next;
// its word on the next one follows. A window of the program's that is not
// on the desktop now (hidden, kept for the next alert) is passed over: the
// word is older than the platform's own change.
void SdlBackend::tell_of_active_window()
{
    SDL_Window* any = any_native_window();
    unsigned long active = any ? active_x_window(any) : 0;
    if (!active)
        return;
    InputEvent input;
    input.type = InputEvent::Type::activated;
    for (const auto& [handle, native] : m_windows)
        if (native->x_window == active) {
            if (!native->shown || native->gone)
                return;
            input.window = handle;
            queue(input);
            return;
        }
    for (const auto& spare : m_spares)
        if (spare->x_window == active)
            return;
    queue(input);
}

void SdlBackend::tell_of_stacking()
{
    SDL_Window* any = any_native_window();
    if (!any)
        return;
    std::vector<Handle> order;
    for (unsigned long x_window : x_stacking(any))
        for (const auto& [handle, native] : m_windows)
            if (native->x_window == x_window && native->shown && !native->gone)
                order.push_back(handle);
    if (order == m_told_stacking)
        return;
    m_told_stacking = order;
    // The keyboard goes on to the window the window manager has on top.
    restack_as_desktop(m_stack, order);
    InputEvent input;
    input.type = InputEvent::Type::restacked;
    input.stacking = std::move(order);
    queue(input);
}

// From inside Xlib, which ends the process if this returns. Xlib says
// nothing itself once it has a handler.
void SdlBackend::display_lost(void* backend)
{
    std::fprintf(stderr, "%s\n", platform::translate("the connection to the display was lost"));
    static_cast<SdlBackend*>(backend)->end_session({ 0 });
}

} // namespace platform
