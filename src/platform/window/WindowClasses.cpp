// The window classes: registered by name, and the class words a window's
// class keeps for all its windows (the background brush, the icon).

#include "WindowApi.h"
#include "WindowInternals.h"

namespace platform {

using namespace internal;

bool register_class(WindowClass window_class)
{
    auto& classes = state().classes();
    std::string name = window_class.name;
    return classes.emplace(name, std::move(window_class)).second;
}

WindowClass* find_class(std::string_view name)
{
    auto& classes = state().classes();
    auto found = classes.find(name);
    return found == classes.end() ? nullptr : &found->second;
}

uint16_t set_class_word(Handle handle, int index, uint16_t value)
{
    Window* window = find_window(handle);
    if (!window)
        return 0;
    if (index != class_word::BACKGROUND && index != class_word::ICON)
        return 0;
    Handle& field = index == class_word::BACKGROUND ? window->window_class->background : window->window_class->icon;
    Handle previous = field;
    field = value;
    return previous;
}

uint16_t get_class_word(Handle handle, int index)
{
    Window* window = find_window(handle);
    if (!window)
        return 0;
    if (index == class_word::BACKGROUND)
        return window->window_class->background;
    if (index == class_word::ICON)
        return window->window_class->icon;
    return 0;
}

} // namespace platform
