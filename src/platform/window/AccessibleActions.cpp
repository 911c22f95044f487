// What assistive technology asks of a window, done as the user's own input
// would do it.

#include "Accessibility.h"
#include "FrameHooks.h"
#include "WindowApi.h"
#include "WindowInternals.h"

#include <map>

namespace platform {

using namespace internal;

namespace {

struct PendingValues : Platform::Extension {
    static const char KEY;
    std::map<Handle, std::string> values;
};
const char PendingValues::KEY = 0;

// While a window holds the mouse (a message box, a tracked menu), a click
// elsewhere reaches only it; so does an action.
bool reachable(const Window& top)
{
    Handle capture = get_capture();
    return !capture || top_level_of(capture) == top.handle();
}

void act_on_window(Window& top, AccessibleAction action)
{
    if (action != AccessibleAction::focus)
        return;
    bring_to_top(top.handle());
    activate_window(top.handle());
}

} // namespace

void route_accessible_action(const InputEvent& event)
{
    Window* top = find_window(event.window);
    if (!top || top->parent || !is_showing(*top) || !reachable(*top) || !top->is_enabled())
        return;
    if (event.node == top->handle()) {
        act_on_window(*top, event.action);
        return;
    }
    if (event.node >= accessible_id::MENU_BAR) {
        if (state().frame_hooks().act_on_menu)
            state().frame_hooks().act_on_menu(*top, event.node, event.action);
        return;
    }
    auto control = static_cast<Handle>(event.node);
    Window* target = find_window(control);
    if (!target || control == top->handle() || !is_descendant(control, top->handle()) || !is_showing(*target)
        || !target->is_enabled())
        return;
    if (event.action == AccessibleAction::set_value)
        state().extension<PendingValues>().values[control] = event.text;
    post_message(control, msg::ACCESSIBLE_ACTION, static_cast<uint16_t>(event.action), event.node);
}

std::string take_accessible_value(Handle control)
{
    auto& values = state().extension<PendingValues>().values;
    auto found = values.find(control);
    if (found == values.end())
        return {};
    std::string value = std::move(found->second);
    values.erase(found);
    return value;
}

} // namespace platform
