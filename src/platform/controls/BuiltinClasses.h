#pragma once

namespace platform {

// Registers the controls' classes (button, static, edit, ...) and the frame's
// hooks (menu bar, system menu) with the platform that exists now.
void register_builtin_classes();

} // namespace platform
