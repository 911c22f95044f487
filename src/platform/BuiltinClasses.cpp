#include "Platform.h"

namespace platform {

// Each control module adds its registration here, one line each.
void register_builtin_classes()
{
}

} // namespace platform
