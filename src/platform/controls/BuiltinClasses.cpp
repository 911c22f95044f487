#include "BuiltinClasses.h"

#include "Controls.h"
#include "Menu.h"

namespace platform {

// Each control module adds its registration here, one line each.
void register_builtin_classes()
{
    register_menu_classes();
    register_control_classes();
}

} // namespace platform
