#include "HeadlessBackend.h"

#include "platform/Api.h"
#include "platform/WindowInternals.h"

namespace platform {

using namespace internal;

HeadlessBackend::HeadlessBackend(int width, int height)
    : m_width(width)
    , m_height(height)
{
}

void HeadlessBackend::set_screen_size(int width, int height)
{
    m_width = width;
    m_height = height;
}

bool HeadlessBackend::poll_input(InputEvent& event)
{
    if (m_input.empty())
        return false;
    event = m_input.front();
    m_input.pop_front();
    return true;
}

void HeadlessBackend::wait_for_input(int)
{
    ++m_rests;
    if (m_idle_hook && m_input.empty())
        m_idle_hook();
}

void HeadlessBackend::move_mouse(int x, int y)
{
    InputEvent event;
    event.type = InputEvent::Type::mouse_move;
    event.position = { x, y };
    inject(event);
}

void HeadlessBackend::press_mouse(int x, int y, uint16_t button)
{
    InputEvent event;
    event.type = InputEvent::Type::mouse_down;
    event.position = { x, y };
    event.button = button;
    inject(event);
}

void HeadlessBackend::release_mouse(int x, int y, uint16_t button)
{
    InputEvent event;
    event.type = InputEvent::Type::mouse_up;
    event.position = { x, y };
    event.button = button;
    inject(event);
}

void HeadlessBackend::click(int x, int y)
{
    move_mouse(x, y);
    press_mouse(x, y);
    release_mouse(x, y);
}

void HeadlessBackend::double_click(int x, int y)
{
    click(x, y);
    InputEvent event;
    event.type = InputEvent::Type::mouse_down;
    event.position = { x, y };
    event.double_click = true;
    inject(event);
    release_mouse(x, y);
}

void HeadlessBackend::key_down(uint16_t key, Param modifiers)
{
    InputEvent event;
    event.type = InputEvent::Type::key_down;
    event.key = key;
    event.modifiers = modifiers;
    inject(event);
}

void HeadlessBackend::key_up(uint16_t key, Param modifiers)
{
    InputEvent event;
    event.type = InputEvent::Type::key_up;
    event.key = key;
    event.modifiers = modifiers;
    inject(event);
}

void HeadlessBackend::press_key(uint16_t key, Param modifiers)
{
    key_down(key, modifiers);
    key_up(key, modifiers);
}

void HeadlessBackend::type_text(const std::string& text)
{
    InputEvent event;
    event.type = InputEvent::Type::text;
    event.text = text;
    inject(event);
}

void HeadlessBackend::request_close(Handle window)
{
    InputEvent event;
    event.type = InputEvent::Type::close_request;
    event.window = window;
    inject(event);
}

Surface HeadlessBackend::screenshot() const
{
    Surface screen(m_width, m_height, system_color(SystemColor::desktop));
    for (Handle handle : state().z_order()) {
        Window* window = find_window(handle);
        if (!is_showing(*window))
            continue;
        paint_frame(*window);
        screen.blit(window->framebuffer, window->rect.left, window->rect.top);
    }
    return screen;
}

Surface HeadlessBackend::window_shot(Handle handle)
{
    Window* window = find_window(handle);
    if (!window)
        return {};
    window = top_level(*window);
    paint_frame(*window);
    return window->framebuffer;
}

HeadlessBackend& headless_backend()
{
    return static_cast<HeadlessBackend&>(Platform::current().backend());
}

} // namespace platform
