#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

struct Sprite;

// What a reference property may point to: a GameObject or a component of one type.
struct ReferenceType {
    std::string_view typeName;
    // The target of this type on an object: the object itself, or its first component of the
    // type; null when it has none. Prefab readers resolve an object path through it.
    Object* (*resolveOn)(GameObject& pObject) = nullptr;
    // Whether an object may be stored in the property.
    bool (*accepts)(const Object& pObject) = nullptr;
};

template <typename T>
const ReferenceType& ReferenceTypeOf() {
    static const ReferenceType type = [] {
        ReferenceType result;
        if constexpr (std::is_same_v<T, GameObject>) {
            result.typeName = "GameObject";
            result.resolveOn = [](GameObject& pObject) -> Object* { return &pObject; };
        } else {
            result.typeName = T::TYPE_NAME;
            result.resolveOn = [](GameObject& pObject) -> Object* { return pObject.GetComponent<T>(); };
        }
        result.accepts = [](const Object& pObject) { return dynamic_cast<const T*>(&pObject) != nullptr; };
        return result;
    }();
    return type;
}

// One reference property seen without its static type.
class PropertyReference {
public:
    PropertyReference(HandleBase& pHandle, const ReferenceType& pType) : _handle(pHandle), _type(pType) {}

    const ReferenceType& Type() const { return _type; }
    Object* Get() const { return _handle.GetObject(); }
    // Stores the target if its type fits (null clears); false when it does not fit.
    bool Set(Object* pTarget) {
        if (pTarget && !_type.accepts(*pTarget)) {
            return false;
        }
        _handle._id = pTarget ? pTarget->Id() : ObjectId{};
        return true;
    }

private:
    HandleBase& _handle;
    const ReferenceType& _type;
};

// A list of references seen without its static type.
class PropertyReferenceList {
public:
    template <typename T>
    explicit PropertyReferenceList(std::vector<Handle<T>>& pList)
        : _list(&pList), _type(ReferenceTypeOf<T>()) {
        _size = [](void* pSelf) { return static_cast<std::vector<Handle<T>>*>(pSelf)->size(); };
        _resize = [](void* pSelf, size_t pSize) { static_cast<std::vector<Handle<T>>*>(pSelf)->resize(pSize); };
        _at = [](void* pSelf, size_t pIndex) -> HandleBase& { return (*static_cast<std::vector<Handle<T>>*>(pSelf))[pIndex]; };
    }

    const ReferenceType& Type() const { return _type; }
    size_t Size() const { return _size(_list); }
    void Resize(size_t pSize) { _resize(_list, pSize); }
    PropertyReference At(size_t pIndex) { return PropertyReference(_at(_list, pIndex), _type); }

private:
    void* _list;
    const ReferenceType& _type;
    size_t (*_size)(void*);
    void (*_resize)(void*, size_t);
    HandleBase& (*_at)(void*, size_t);
};

// Visits the persistent fields of a component by name (see Component::VisitProperties).
// A visitor that writes (IsWriting) may change any field it is shown; one that reads must not.
// Every overload does nothing by default, so a visitor overrides only the kinds it handles.
// Enumerations travel as their integer value.
class PropertyVisitor {
public:
    virtual ~PropertyVisitor() = default;
    virtual bool IsWriting() const = 0;

    virtual void Property(std::string_view pName, bool& pValue) { (void)pName, (void)pValue; }
    virtual void Property(std::string_view pName, int& pValue) { (void)pName, (void)pValue; }
    virtual void Property(std::string_view pName, float& pValue) { (void)pName, (void)pValue; }
    virtual void Property(std::string_view pName, std::string& pValue) { (void)pName, (void)pValue; }
    virtual void Property(std::string_view pName, Vector2& pValue) { (void)pName, (void)pValue; }
    virtual void Property(std::string_view pName, Vector3& pValue) { (void)pName, (void)pValue; }
    virtual void Property(std::string_view pName, Color& pValue) { (void)pName, (void)pValue; }
    virtual void Property(std::string_view pName, Color32& pValue) { (void)pName, (void)pValue; }
    // A sprite is stored by its resource path.
    virtual void Property(std::string_view pName, std::shared_ptr<Sprite>& pValue) { (void)pName, (void)pValue; }
    virtual void Property(std::string_view pName, PropertyReference pValue) { (void)pName, (void)pValue; }
    virtual void Property(std::string_view pName, PropertyReferenceList pValue) { (void)pName, (void)pValue; }

    template <typename T>
    void Property(std::string_view pName, Handle<T>& pHandle) {
        Property(pName, PropertyReference(pHandle, ReferenceTypeOf<T>()));
    }
    template <typename T>
    void Property(std::string_view pName, std::vector<Handle<T>>& pList) {
        Property(pName, PropertyReferenceList(pList));
    }
    template <typename E, typename = std::enable_if_t<std::is_enum_v<E>>>
    void Property(std::string_view pName, E& pValue) {
        int value = static_cast<int>(pValue);
        Property(pName, value);
        if (IsWriting()) {
            pValue = static_cast<E>(value);
        }
    }
};

}  // namespace engine
