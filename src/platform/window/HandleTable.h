#pragma once

#include "platform/gfx/Types.h"

#include <memory>
#include <vector>

namespace platform {

enum class ObjectKind : uint8_t {
    none,
    window,
    context,
    pen,
    brush,
    font,
    icon,
    menu
};

// Everything a handle can name derives from this, so that one table can own
// windows, drawing contexts and graphics objects alike.
class Object {
public:
    explicit Object(ObjectKind kind)
        : m_kind(kind)
    {
    }
    virtual ~Object() = default;
    ObjectKind kind() const { return m_kind; }
    Handle handle() const { return m_handle; }

private:
    friend class HandleTable;
    ObjectKind m_kind;
    Handle m_handle = 0;
};

// Hands out 16-bit handles for objects it then owns. Handles are given in
// rising order and a freed one is not handed out again until the numbers
// wrap, so a handle kept past its object's end finds an empty slot (or, after
// a wrap, an object of a kind it may not expect) and is refused.
class HandleTable {
public:
    HandleTable();

    Handle add(std::unique_ptr<Object> object);
    void remove(Handle handle);
    Object* find(Handle handle) const;
    template<typename T>
    T* find(Handle handle, ObjectKind kind) const
    {
        Object* object = find(handle);
        return object && object->kind() == kind ? static_cast<T*>(object) : nullptr;
    }
    ObjectKind kind_of(Handle handle) const;
    size_t size() const { return m_count; }

private:
    bool taken(Handle handle);

    std::vector<std::unique_ptr<Object>> m_slots;
    Handle m_next = 1;
    size_t m_count = 0;
};

} // namespace platform
