/*
 * Builds the platform over a backend, then registers the control classes; other calls pass through
 * to it.
 */
#include "Desktop.h"

#include "platform/controls/BuiltinClasses.h"
#include "platform/window/Platform.h"

namespace platform {

Desktop::Desktop(std::unique_ptr<Backend> backend, FaceLookup faces)
    : m_platform(std::make_unique<Platform>(std::move(backend), std::move(faces)))
{
    register_builtin_classes();
}

// Defined here, where Platform is complete and unique_ptr can delete it.
Desktop::~Desktop() = default;

Backend& Desktop::backend()
{
    return m_platform->backend();
}

void Desktop::set_exit_hook(std::function<void(int code)> hook)
{
    m_platform->set_exit_hook(std::move(hook));
}

} // namespace platform
