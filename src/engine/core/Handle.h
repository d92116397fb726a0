#pragma once

#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// The untyped part of a handle; property visitors see references through it.
class HandleBase {
public:
    constexpr HandleBase() = default;
    explicit HandleBase(ObjectId pId) : _id(pId) {}

    ObjectId Id() const { return _id; }
    Object* GetObject() const { return Object::Lookup(_id); }
    bool IsAlive() const { return GetObject() != nullptr; }
    void Reset() { _id = {}; }

protected:
    // Only visitors that checked the type of the target may set the id directly.
    friend class PropertyReference;
    ObjectId _id;
};

// A checked weak reference to an object or component. It reads as none (null) once its
// target has been deleted, even if the memory has been reused. Cheap to copy: two integers.
template <typename T>
class Handle : public HandleBase {
public:
    constexpr Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* pTarget) : HandleBase(pTarget ? static_cast<const Object*>(pTarget)->Id() : ObjectId{}) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& pOther) : HandleBase(pOther.Id()) {}

    // Targets are only ever put in through a T*, so the static cast is sound.
    T* Get() const { return static_cast<T*>(GetObject()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return IsAlive(); }

    bool operator==(const Handle& pOther) const { return _id == pOther._id; }
    bool operator==(const T* pTarget) const { return Get() == pTarget; }
};

}  // namespace engine
