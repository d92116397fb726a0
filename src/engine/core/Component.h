#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class PropertyVisitor;
class RectTransform;

// A piece of behaviour or data attached to a GameObject, which owns it.
//
// Lifecycle. The engine calls the steps below; a component never calls them itself.
//   Awake        once, when the object is first active in a running scene (at creation, at
//                first activation, or after a loaded scene is built: then every Awake of the
//                scene runs before any Start).
//   OnEnable     each time the component becomes active-and-enabled (after Awake).
//   Start        once, before the first FixedUpdate or Update the component gets.
//   FixedUpdate  each fixed step (50 per second) while active-and-enabled.
//   Update       each frame while active-and-enabled.
//   LateUpdate   each frame after every Update and the frame's routines.
//   OnDisable    each time it stops being active-and-enabled, and before OnDestroy.
//   OnDestroy    once, when it is destroyed, if Awake ran.
// Routines started by a component stop when it is destroyed or its object is deactivated;
// disabling the component alone does not stop them.
//
// Copying. Instantiate copies components through Clone (the FIGURIO_COMPONENT macro writes it
// from the copy constructor), then remaps every reference property that pointed into the
// template so it points into the copy. References kept outside VisitProperties are not remapped.
//
// Properties. VisitProperties names each persistent field to a visitor, which reads or writes
// it: the prefab reader fills fields by name, the prefab writer and the tree dump read them,
// Instantiate remaps references through it. An override visits its base class first.
class Component : public Object {
public:
    Component();
    Component(const Component& pOther);
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    // False only between construction and being added to an object.
    bool IsAttached() const { return _gameObject != nullptr; }
    RectTransform& Transform() const;

    virtual std::string_view TypeName() const = 0;
    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual void VisitProperties(PropertyVisitor& pVisitor);

    // Only behaviours can be switched off; every other component counts as enabled.
    virtual bool EnabledSelf() const { return true; }
    // Enabled, on an object active in the hierarchy of a running scene, and awake.
    bool IsActiveAndEnabled() const { return _enableCalled; }

    template <typename T>
    T* GetComponent() const;

    // Starts a routine owned by this component: it runs at once up to its first wait and is
    // resumed by the frame loop. Refused (with a warning) when the object is not active.
    RoutineHandle StartRoutine(Routine pRoutine);
    void StopRoutine(RoutineHandle pRoutine);
    void StopAllRoutines();

protected:
    // Runs just before Awake. Returning false rejects the component: it gets no lifecycle step
    // at all, and the override is expected to have destroyed it or its object. The
    // single-instance helper uses this for a second instance.
    virtual bool AcceptAwake() { return true; }
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The size of this object's rect changed.
    virtual void OnRectTransformDimensionsChange() {}
    // A child was added, removed or moved in the sibling order.
    virtual void OnTransformChildrenChanged() {}
    // This object moved to another parent.
    virtual void OnTransformParentChanged() {}

private:
    friend class GameObject;
    friend class LifecycleAccess;
    friend class TreeCloner;
    friend class Destroyer;
    friend void DestroyImmediate(Component*);
    friend void Destroy(Component*);

    GameObject* _gameObject = nullptr;
    bool _awoken = false;
    bool _started = false;
    bool _enableCalled = false;
    bool _destroying = false;
    bool _destroyPending = false;
    bool _hasRoutines = false;
    bool _rejected = false;
};

// Declares the type name and the copy of a concrete component class, and registers it so a
// prefab can create it by name. Put it first in the class body; the class must be default
// constructible and copyable.
#define FIGURIO_COMPONENT(Type)                                                          \
public:                                                                                  \
    static constexpr std::string_view TYPE_NAME = #Type;                                 \
    std::string_view TypeName() const override { return TYPE_NAME; }                     \
    std::unique_ptr<::engine::Component> Clone() const override {                        \
        return std::make_unique<Type>(*this);                                            \
    }                                                                                    \
                                                                                         \
private:                                                                                 \
    static inline const bool figurioRegistered_ =                                        \
        ::engine::ComponentRegistry::Register<Type>(TYPE_NAME);

}  // namespace engine

#include "engine/core/ComponentRegistry.h"
