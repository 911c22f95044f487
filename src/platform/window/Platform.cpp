/*
 * Builds and tears down the one windowing state that other code reaches through a static pointer.
 * Construction reads scale and screen from the backend, registers the instance, picks the colours,
 * then opens the system font and makes the stock objects, whose handles share one table with the
 * windows. Teardown keeps the pointer set until its last step, so code that runs while windows are
 * destroyed can still look up state.
 */
#include "Platform.h"

#include "GraphicsObjects.h"
#include "Window.h"
#include "WindowApi.h"

#include "platform/gfx/Font.h"
#include "platform/gfx/SystemColors.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

namespace platform {

static Platform* s_current = nullptr;

Platform::Platform(std::unique_ptr<Backend> backend, FaceLookup faces)
    : m_backend(std::move(backend))
    , m_scale(std::max(m_backend->scale(), 1))
    , m_screen { 0, 0, m_backend->screen_width(), m_backend->screen_height() }
    , m_fonts(std::move(faces))
    , m_started(std::chrono::steady_clock::now())
{
    // A throw here leaves the first instance registered, because the destructor does not run for
    // an object whose constructor failed.
    if (s_current)
        throw std::logic_error("only one platform at a time");
    s_current = this;
    use_color_scheme(m_backend->high_contrast() ? ColorScheme::high_contrast : ColorScheme::classic);
    m_system_font = m_fonts.open(16, true);
    // Needs m_system_font to be open already, since each stock font object is given that shared
    // pointer.
    make_stock_objects();
}

// The loop ends only if destroy_window takes each handle off m_z_order.
Platform::~Platform()
{
    // Windows go first, top-level ones with their children, while the rest
    // of the state they may touch is still here.
    while (!m_z_order.empty())
        destroy_window(m_z_order.back());
    m_extensions.clear();
    use_color_scheme(ColorScheme::classic);
    s_current = nullptr;
}

Platform& Platform::current()
{
    // Code that may run without a platform asks exists() first, as milliseconds() does.
    assert(s_current);
    return *s_current;
}

bool Platform::exists()
{
    return s_current != nullptr;
}

Window* Platform::window(Handle handle) const
{
    return m_handles.find<Window>(handle, ObjectKind::window);
}

void Platform::mark_frame_dirty(Handle handle)
{
    if (Window* target = window(handle))
        target->changed = true;
}

Handle Platform::stock_object(int number) const
{
    // An unknown number gives 0 and, unlike operator[], adds no entry.
    auto found = m_stock.find(number);
    return found == m_stock.end() ? 0 : found->second;
}

void Platform::make_stock_objects()
{
    auto brush = [this](int number, Color color, bool hollow) {
        m_stock[number] = m_handles.add(std::make_unique<Brush>(color, hollow, true));
    };
    brush(stock::WHITE_BRUSH, rgb(255, 255, 255), false);
    brush(stock::LIGHT_GRAY_BRUSH, rgb(192, 192, 192), false);
    brush(stock::GRAY_BRUSH, rgb(128, 128, 128), false);
    brush(stock::DARK_GRAY_BRUSH, rgb(64, 64, 64), false);
    brush(stock::BLACK_BRUSH, rgb(0, 0, 0), false);
    brush(stock::NULL_BRUSH, 0, true);
    auto pen = [this](int number, PenStyle pen_style, Color color) {
        m_stock[number] = m_handles.add(std::make_unique<Pen>(pen_style, 1, color, true));
    };
    pen(stock::WHITE_PEN, PenStyle::solid, rgb(255, 255, 255));
    pen(stock::BLACK_PEN, PenStyle::solid, rgb(0, 0, 0));
    pen(stock::NULL_PEN, PenStyle::none, 0);
    // Every stock font is the system font, but for the fixed ones whose
    // use here is none; they share it rather than open faces nobody draws.
    for (int number = stock::FIRST_FONT; number <= stock::LAST_FONT; ++number)
        if (number != 15)
            m_stock[number] = m_handles.add(std::make_unique<FontObject>(m_system_font, true));
}

} // namespace platform
