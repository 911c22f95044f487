#include "HandleTable.h"

#include <stdexcept>

namespace platform {

static constexpr size_t SLOT_COUNT = 65536;

HandleTable::HandleTable()
    : m_slots(SLOT_COUNT)
{
}

Handle HandleTable::add(std::unique_ptr<Object> object)
{
    if (m_count >= SLOT_COUNT - 1)
        throw std::length_error("handle table full");
    while (m_slots[m_next])
        m_next = m_next == SLOT_COUNT - 1 ? 1 : static_cast<Handle>(m_next + 1);
    Handle handle = m_next;
    m_next = m_next == SLOT_COUNT - 1 ? 1 : static_cast<Handle>(m_next + 1);
    object->m_handle = handle;
    m_slots[handle] = std::move(object);
    ++m_count;
    return handle;
}

void HandleTable::remove(Handle handle)
{
    if (handle == 0 || !m_slots[handle])
        return;
    m_slots[handle].reset();
    --m_count;
}

Object* HandleTable::find(Handle handle) const
{
    return handle == 0 ? nullptr : m_slots[handle].get();
}

ObjectKind HandleTable::kind_of(Handle handle) const
{
    Object* object = find(handle);
    return object ? object->kind() : ObjectKind::none;
}

} // namespace platform
