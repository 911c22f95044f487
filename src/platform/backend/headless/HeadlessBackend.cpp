/*
 * Injected input waits in a queue until polled, and what the platform presents is copied into a
 * map of windows for the tests to read back. The helpers for mouse, keys, text, closing and
 * accessible actions build an event and append it; polling takes events from the front and turns
 * desktop positions into the platform's. Syncing, presenting and handing over a tree each create a
 * window's entry on first use, and destroying the window removes it. Screenshots are composed from
 * these kept copies, so they show the last frames presented, not a drawing in progress.
 */
#include "HeadlessBackend.h"

#include "platform/gfx/SystemColors.h"

#include <algorithm>
#include <vector>

namespace platform {

HeadlessBackend::HeadlessBackend(int width, int height, int scale)
    : m_width(width)
    , m_height(height)
{
    // At least 1, because mapping input back from the desktop divides by the scale.
    m_placement.scale = std::max(scale, 1);
}

Rect HeadlessBackend::desktop_rect(Handle window) const
{
    auto found = m_windows.find(window);
    if (found == m_windows.end())
        return {};
    return m_placement.to_desktop(found->second.view.outer);
}

// Queues no event: a test that wants the platform to notice injects screen_changed itself.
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
    using Type = InputEvent::Type;
    // Mapped when polled, not when injected, so the scale and origin in force now apply. At scale
    // 2 with the origin at (100, 50), a click at (105, 49) arrives as (2, -1).
    if (event.type == Type::mouse_move || event.type == Type::mouse_down || event.type == Type::mouse_up
        || event.type == Type::moved)
        event.position = m_placement.from_desktop(event.position);
    return true;
}

// The test is the only user there is, so a rest never waits, however long
// the platform meant it to last: the idle hook acts, and the rest is over.
void HeadlessBackend::wait_for_input(int milliseconds)
{
    // Counted before the hook runs, so the hook already sees this rest in rests().
    ++m_rests;
    m_last_rest_milliseconds = milliseconds;
    // Input still queued goes first; the hook gets its turn only once the queue is empty.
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

// Five events in all: move, down, up, then a second down that carries the double_click flag, and
// its up.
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

void HeadlessBackend::key_down(uint16_t key, int64_t modifiers)
{
    InputEvent event;
    event.type = InputEvent::Type::key_down;
    event.key = key;
    event.modifiers = modifiers;
    inject(event);
}

void HeadlessBackend::key_up(uint16_t key, int64_t modifiers)
{
    InputEvent event;
    event.type = InputEvent::Type::key_up;
    event.key = key;
    event.modifiers = modifiers;
    inject(event);
}

void HeadlessBackend::press_key(uint16_t key, int64_t modifiers)
{
    key_down(key, modifiers);
    key_up(key, modifiers);
}

// The whole string travels in one text event, without any key_down or key_up.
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

void HeadlessBackend::act(Handle window, uint32_t node, AccessibleAction action, const std::string& value)
{
    InputEvent event;
    event.type = InputEvent::Type::accessible_action;
    event.window = window;
    event.node = node;
    event.action = action;
    event.text = value;
    inject(event);
}

void HeadlessBackend::change_high_contrast(bool high_contrast)
{
    // Set before the event is queued, so that whoever handles look_changed reads the new value.
    m_high_contrast = high_contrast;
    InputEvent event;
    event.type = InputEvent::Type::look_changed;
    inject(event);
}

void HeadlessBackend::sync_window(const WindowView& window)
{
    Shown& shown = m_windows[window.window];
    shown.view = window;
    // The frame belongs to the caller and is not kept by pointer; present copies it into the
    // entry's own surface.
    shown.view.pixels = nullptr;
    if (!window.shown)
        shown.tree = {};
}

void HeadlessBackend::accessible_tree(const AccessibleTree& tree)
{
    ++m_trees_handed_over;
    m_windows[tree.window].tree = tree;
}

const AccessibleTree* HeadlessBackend::tree(Handle window) const
{
    auto found = m_windows.find(window);
    // A tree whose window is 0 counts as none handed over. The pointer returned lasts until the
    // window is destroyed, and a later tree for that window replaces what it points to.
    if (found == m_windows.end() || !found->second.view.shown || !found->second.tree.window)
        return nullptr;
    return &found->second.tree;
}

// As a desktop keeps a window's storage for the next one, an alert that
// comes and goes costs a copy of its pixels, not memory fetched anew.
void HeadlessBackend::destroy_window(Handle window)
{
    auto found = m_windows.find(window);
    if (found == m_windows.end())
        return;
    m_spare = std::move(found->second.pixels);
    m_windows.erase(found);
}

void HeadlessBackend::present(const WindowView& window)
{
    ++m_presents;
    sync_window(window);
    if (!window.pixels)
        return;
    Surface& pixels = m_windows[window.window].pixels;
    // A window without pixels takes the spare's storage, which still has its old size and image;
    // the size test below decides whether the frame replaces it whole.
    if (pixels.width() == 0)
        std::swap(pixels, m_spare);
    const Surface& frame = *window.pixels;
    if (window.drawn.empty() || pixels.width() != frame.width() || pixels.height() != frame.height()) {
        pixels = frame;
        return;
    }
    // The drawn areas are in the platform's pixels and the frame in device pixels, hence the
    // scaling.
    for (const Rect& area : window.drawn)
        pixels.copy_area(frame, area.scaled(scale()));
}

Surface HeadlessBackend::screenshot() const
{
    std::vector<const Shown*> order;
    for (const auto& [handle, shown] : m_windows)
        if (shown.view.shown && !shown.view.minimized && shown.pixels.width() > 0)
            order.push_back(&shown);
    // Lowest z first, so higher windows are painted over lower ones; equal z keeps the map's
    // order, by ascending handle.
    std::stable_sort(order.begin(), order.end(), [](const Shown* a, const Shown* b) { return a->view.z < b->view.z; });
    int scale = m_placement.scale;
    Surface screen(m_width * scale, m_height * scale, system_color(SystemColor::desktop));
    // The display's origin plays no part, as the image starts at the primary display's corner: at
    // scale 2, a window at left 30 lands at column 60.
    for (const Shown* shown : order)
        screen.blit(shown->pixels, shown->view.outer.left * scale, shown->view.outer.top * scale);
    return screen;
}

// Unlike the screenshot, this also gives the last frame of a hidden or minimised window.
Surface HeadlessBackend::window_shot(Handle window) const
{
    auto found = m_windows.find(window);
    return found == m_windows.end() ? Surface {} : found->second.pixels;
}

} // namespace platform
