#pragma once

// What assistive technology is told of the windows, and what it asks of
// them. A tree is built from a top-level window's frame, from what each of
// its controls says of itself (msg::DESCRIBE) and from the texts drawn into
// it, only while the desktop wants trees, and handed over after a present.

#include "platform/backend/AccessibleTree.h"
#include "platform/backend/Input.h"

#include <string>

namespace platform {

// Whether the desktop wants trees; until it does, nothing is built or kept.
bool accessibility_on();
// The tree of a top-level window as it stands now.
AccessibleTree accessible_tree_of(Handle window);
// Hands the desktop the tree of each shown top-level window that changed
// since it was last handed over; the platform calls it after every present.
void publish_accessible_trees();
// Carries out an action that came as input: on a control it is posted as
// msg::ACCESSIBLE_ACTION and done where the control takes its input; on a
// window's frame it does what a click there does. An action on a window the
// mouse cannot reach now (another one holds the capture, as a message box
// does) is dropped, as a click on it would be.
void route_accessible_action(const InputEvent& event);
// The text a set_value action brought for the control, taken once.
std::string take_accessible_value(Handle control);

} // namespace platform
