#include "HandleTable.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

static constexpr size_t SLOT_COUNT = 65536;
// A program holds tens of objects at a time; the slots grow as the rising
// handles reach them, so the half megabyte of a full table is only taken by
// a program that has made tens of thousands of objects.
static constexpr size_t FIRST_SLOTS = 256;

HandleTable::HandleTable()
    : m_slots(FIRST_SLOTS)
{
}

// Whether the handle's slot holds an object, the slots grown to reach it first.
bool HandleTable::taken(Handle handle)
{
    if (handle >= m_slots.size())
        m_slots.resize(std::min(m_slots.size() * 2, SLOT_COUNT));
    return m_slots[handle] != nullptr;
}

Handle HandleTable::add(std::unique_ptr<Object> object)
{
    if (m_count >= SLOT_COUNT - 1)
        throw std::length_error("handle table full");
    while (taken(m_next))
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
    if (handle == 0 || handle >= m_slots.size() || !m_slots[handle])
        return;
    m_slots[handle].reset();
    --m_count;
}

Object* HandleTable::find(Handle handle) const
{
    return handle == 0 || handle >= m_slots.size() ? nullptr : m_slots[handle].get();
}

ObjectKind HandleTable::kind_of(Handle handle) const
{
    Object* object = find(handle);
    return object ? object->kind() : ObjectKind::none;
}

} // namespace platform
