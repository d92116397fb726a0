/*
 * Builds, moves, copies and destroys the scene tree, and runs component lifecycle calls as objects
 * change state. Creating, copying, reparenting or activating an object leads to SyncSubtree, which
 * compares each component's flags with whether its object is live and calls Awake, OnEnable or
 * OnDisable to match. Start is queued at that point and run later by RunPendingStarts;
 * UpdatableSnapshot then lists components that have started and are enabled. Deferred destruction
 * collects in pending lists that FlushPendingDestroys drains through DestroyImmediate. Callbacks
 * can destroy objects, so handles held across them tell whether the target still exists.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

#include "engine/core/ChangeTracker.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/LifecycleAccess.h"
#include "engine/core/Log.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

// A function-local static is built on first use, so the list does not depend on static
// initialization order. It holds handles because an entry may be destroyed by other means before
// the flush.
std::vector<Handle<GameObject>>& PendingObjectDestroys() {
    static std::vector<Handle<GameObject>> pending;
    return pending;
}

std::vector<Handle<Component>>& PendingComponentDestroys() {
    static std::vector<Handle<Component>> pending;
    return pending;
}

// Filled by SyncComponent when a component that has not started is enabled. The same component can
// be queued twice, by enable, disable, enable; RunPendingStarts sorts that out through _started.
std::vector<Handle<Component>>& PendingStarts() {
    static std::vector<Handle<Component>> pending;
    return pending;
}

// Appends the object's own components in list order, then each child's subtree depth first, so a
// parent's components are synced before those of its children.
void CollectComponents(GameObject& pObject, std::vector<Handle<Component>>& pOut) {
    for (Component* component : pObject.GetComponents()) {
        pOut.emplace_back(component);
    }
    for (size_t i = 0; i < pObject.ChildCount(); ++i) {
        CollectComponents(*pObject.GetChild(i), pOut);
    }
}

// A detached tree has no scene and is therefore not live, which is what keeps templates free of
// lifecycle calls.
bool IsLive(const GameObject& pObject) {
    const Scene* scene = pObject.GetScene();
    return scene && scene->IsRunning() && pObject.ActiveInHierarchy();
}

// Points references into the template at the matching objects of the copy.
class RemapVisitor final : public PropertyVisitor {
public:
    explicit RemapVisitor(const std::unordered_map<const Object*, Object*>& pMap) : _map(pMap) {}
    bool IsWriting() const override { return true; }
    using PropertyVisitor::Property;
    // A reference whose target is not a key of the map is left alone, so links from the template
    // to outside objects are shared by the copy.
    void Property(std::string_view, PropertyReference pValue) override { Remap(pValue); }
    void Property(std::string_view, PropertyReferenceList pValue) override {
        for (size_t i = 0; i < pValue.Size(); ++i) {
            Remap(pValue.At(i));
        }
    }

private:
    void Remap(PropertyReference pReference) {
        auto found = _map.find(pReference.Get());
        if (found != _map.end()) {
            pReference.Set(found->second);
        }
    }
    // Held by reference: the map must outlive the visitor and be complete before the first visit,
    // or references to parts cloned later would keep pointing into the template.
    const std::unordered_map<const Object*, Object*>& _map;
};

}  // namespace

// ---- lifecycle ----

void LifecycleAccess::SyncComponent(Component& pComponent) {
    // A rejected component stays out of the lifecycle for good, and one being destroyed gets its
    // last calls from Destroyer::RunEndSteps instead.
    if (pComponent._destroying || pComponent._rejected || !pComponent._gameObject) {
        return;
    }
    // Every callback below may destroy this component, so the handle is tested before its members
    // are read again.
    const Handle<Component> self(&pComponent);
    GameObject& object = *pComponent._gameObject;
    if (!pComponent._awoken && IsLive(object) && !object._destroying) {
        // Refusal is permanent: _rejected makes later syncs return at the top. The handle is
        // tested first because AcceptAwake may have destroyed the component.
        if (!pComponent.AcceptAwake()) {
            if (self) {
                pComponent._rejected = true;
            }
            return;
        }
        // AcceptAwake may have deactivated the object or taken it out of a running scene. Awake is
        // then left for a later sync, as _awoken is still false.
        if (!self || pComponent._destroying || !IsLive(object)) {
            return;
        }
        if (pComponent._awoken) {
            // AcceptAwake moved the object to another scene (a single instance that survives
            // scene loads), and the sync of that move already ran the creation steps.
            return;
        }
        // Set before the call, so a nested sync from inside Awake, such as one caused by
        // SetActive, does not run Awake a second time.
        pComponent._awoken = true;
        pComponent.Awake();
        if (!self || pComponent._destroying) {
            return;
        }
    }
    // Computed after Awake, because Awake may have changed the object's activity or the
    // component's own enabled flag.
    const bool live = pComponent._awoken && IsLive(object) && !object._destroying;
    const bool shouldEnable = live && pComponent.EnabledSelf();
    if (shouldEnable && !pComponent._enableCalled) {
        // The flag changes before the callback, here and in the disable branch, so a nested sync
        // sees the new state and does not repeat the call. It also keeps OnEnable and OnDisable
        // strictly alternating.
        pComponent._enableCalled = true;
        if (!pComponent._started) {
            PendingStarts().push_back(self);
        }
        pComponent.OnEnable();
    } else if (!shouldEnable && pComponent._enableCalled) {
        pComponent._enableCalled = false;
        pComponent.OnDisable();
    }
    // The test is on live, not on shouldEnable: a component that is merely disabled keeps its
    // routines, while one whose object is inactive, leaves a running scene or is being destroyed
    // loses them.
    if (self && !live && pComponent._hasRoutines) {
        pComponent.StopAllRoutines();
    }
}

void LifecycleAccess::SyncSubtree(GameObject& pRoot) {
    // The list is taken before any callback runs, since callbacks may add or remove children and
    // components. Components added meanwhile are synced by AddComponent or Create themselves.
    std::vector<Handle<Component>> components;
    CollectComponents(pRoot, components);
    for (const Handle<Component>& component : components) {
        if (Component* alive = component.Get()) {
            SyncComponent(*alive);
        }
    }
}

void LifecycleAccess::RunPendingStarts() {
    // Start may create objects that queue their own starts; those run in the next pass.
    std::vector<Handle<Component>> starting;
    starting.swap(PendingStarts());
    for (const Handle<Component>& handle : starting) {
        Component* component = handle.Get();
        // A component disabled since it was queued is skipped, and SyncComponent queues it again
        // on its next enable. The _started test makes a duplicate entry harmless.
        if (component && component->_enableCalled && !component->_started) {
            component->_started = true;
            component->Start();
        }
    }
}

void LifecycleAccess::ForgetPendingStarts() { PendingStarts().clear(); }

// Returns handles in scene, root and depth-first order, so an update that destroys a later
// component leaves an empty handle in the list, not a dangling pointer.
std::vector<Handle<Component>> LifecycleAccess::UpdatableSnapshot() {
    std::vector<Handle<Component>> result;
    struct Walker {
        std::vector<Handle<Component>>& out;
        void Walk(const GameObject& pObject) {
            // Testing ActiveSelf is enough, because the walk starts at a root and stops at the
            // first inactive object, so each object reached has only active ancestors.
            if (!pObject.ActiveSelf()) {
                return;
            }
            // Index 0 is the RectTransform, which takes no part in updates.
            for (size_t i = 1; i < pObject._components.size(); ++i) {
                Component* component = pObject._components[i].get();
                if (component->_started && component->_enableCalled) {
                    out.emplace_back(component);
                }
            }
            for (const auto& child : pObject._children) {
                Walk(*child);
            }
        }
    } walker{result};
    for (Scene* scene : SceneManager::LoadedScenes()) {
        if (!scene->IsRunning()) {
            continue;
        }
        for (GameObject* root : scene->Roots()) {
            walker.Walk(*root);
        }
    }
    return result;
}

// ---- creation and hierarchy ----

GameObject::GameObject(std::string pName) : Object(std::move(pName)) {
    // The transform is wired in by hand because AddComponent refuses a RectTransform. Being added
    // first puts it at index 0, which UpdatableSnapshot and TreeCloner rely on.
    auto transform = std::make_unique<RectTransform>();
    transform->_gameObject = this;
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

// Calls no OnDisable or OnDestroy itself; DestroyImmediate runs those steps before it lets go of
// the object.
GameObject::~GameObject() {
    // Children go first, then components last-added first, so nothing outlives what it sits on.
    while (!_children.empty()) {
        _children.pop_back();
    }
    while (!_components.empty()) {
        _components.pop_back();
    }
}

GameObject* GameObject::Create(std::string pName, GameObject* pParent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(pName)));
    // Ownership moves into the parent's or scene's list in the next call, so the raw pointer is
    // kept for use afterwards.
    GameObject* raw = object.get();
    raw->AttachTo(std::move(object), pParent, pParent ? pParent->_scene : &SceneManager::SceneForNewRoots());
    if (pParent) {
        pParent->NotifyChildrenChanged();
    }
    LifecycleAccess::SyncSubtree(*raw);
    ChangeTracker::MarkLayoutChanged();
    return raw;
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string pName) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(pName)));
}

GameObject& GameObject::Root() {
    GameObject* object = this;
    while (object->_parent) {
        object = object->_parent;
    }
    return *object;
}

GameObject* GameObject::GetChild(size_t pIndex) const {
    if (pIndex >= _children.size()) {
        LogWarning("Child index " + std::to_string(pIndex) + " out of range on " + Name());
        return nullptr;
    }
    return _children[pIndex].get();
}

int GameObject::GetSiblingIndex() const {
    // A detached root has no sibling list; its own children stand in, the search finds nothing and
    // the result is 0.
    const auto& siblings = _parent ? _parent->_children : (_scene ? _scene->_roots : _children);
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void GameObject::SetSiblingIndex(int pIndex) {
    if (!_parent && !_scene) {
        return;
    }
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    const int current = GetSiblingIndex();
    // The list contains this object, so its size is at least 1 and the upper bound is never
    // negative. With four siblings, -1 becomes 0 and 9 becomes 3.
    const int target = std::clamp(pIndex, 0, static_cast<int>(siblings.size()) - 1);
    if (current == target) {
        return;
    }
    auto from = siblings.begin() + current;
    auto to = siblings.begin() + target;
    // Rotating shifts just the entries between the two places and keeps their order. In A B C D,
    // moving D from 3 to 1 gives A D B C; moving A from 0 to 2 gives B C A D.
    if (target < current) {
        std::rotate(to, from, from + 1);
    } else {
        std::rotate(from, from + 1, to + 1);
    }
    ChangeTracker::MarkLayoutChanged();
    if (_parent) {
        _parent->NotifyChildrenChanged();
    }
}

void GameObject::SetAsLastSibling() {
    if (_parent || _scene) {
        SetSiblingIndex(static_cast<int>((_parent ? _parent->_children : _scene->_roots).size()) - 1);
    }
}

bool GameObject::IsChildOf(const GameObject& pAncestor) const {
    for (const GameObject* object = this; object; object = object->_parent) {
        if (object == &pAncestor) {
            return true;
        }
    }
    return false;
}

// Needs a parent or a scene, since one of them holds the owning pointer. The caller receives
// ownership and must attach or delete the object. _parent is cleared, but _scene keeps its old
// value until AttachTo sets it.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    auto found = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    assert(found != siblings.end());
    std::unique_ptr<GameObject> self = std::move(*found);
    siblings.erase(found);
    _parent = nullptr;
    return self;
}

// Expects an object that is in no owner's list and appends it as last sibling. pScene may be null
// only with a parent, which is the case below a detached tree. No lifecycle calls happen here;
// callers sync afterwards.
void GameObject::AttachTo(std::unique_ptr<GameObject> pSelf, GameObject* pParent, Scene* pScene) {
    assert(pSelf.get() == this);
    _parent = pParent;
    if (pParent) {
        pParent->_children.push_back(std::move(pSelf));
    } else {
        assert(pScene);
        pScene->_roots.push_back(std::move(pSelf));
    }
    SetSceneRecursive(pScene);
}

// Each node stores its scene, so the whole subtree must be updated whenever its root moves, or
// IsLive would judge descendants by the old scene.
void GameObject::SetSceneRecursive(Scene* pScene) {
    _scene = pScene;
    for (auto& child : _children) {
        child->SetSceneRecursive(pScene);
    }
}

void GameObject::NotifyChildrenChanged() {
    // Handles are collected first because a callback may add or remove components, which would
    // invalidate iteration over _components.
    std::vector<Handle<Component>> components;
    for (auto& component : _components) {
        components.emplace_back(component.get());
    }
    for (auto& handle : components) {
        if (Component* component = handle.Get(); component && component->_awoken) {
            LifecycleAccess::OnTransformChildrenChanged(*component);
        }
    }
}

void GameObject::SetParent(GameObject* pParent, bool pWorldPositionStays) {
    // A scene root given a null parent is already in place. A detached root passes this test and
    // gets the warning below.
    if (pParent == _parent && (pParent || _scene)) {
        return;
    }
    // IsChildOf counts the object itself as its own ancestor, so this one test refuses both
    // self-parenting and cycles, which would cut the subtree off from its owner.
    if (pParent && pParent->IsChildOf(*this)) {
        LogWarning("Cannot make " + Name() + " a child of itself or of its own descendant");
        return;
    }
    if (!_parent && !_scene) {
        LogWarning("Cannot reparent the detached root " + Name() + ": its owner holds it");
        return;
    }
    if (!pParent && !_scene) {
        LogWarning("Cannot make " + Name() + " a root: its tree belongs to no scene");
        return;
    }
    // The world placement has to be read while the old parent chain is intact; after the move it
    // would be computed from the new parent.
    const Matrix2D world = _transform->WorldMatrix();
    const float worldZ = _transform->Position().z;
    GameObject* oldParent = _parent;
    // With a null parent the object stays in its own scene. A detached parent gives a null scene,
    // and the sync at the end then disables the moved components.
    Scene* scene = pParent ? pParent->_scene : _scene;
    AttachTo(DetachFromOwner(), pParent, scene);
    if (pWorldPositionStays) {
        _transform->SetWorldPlacement(world, worldZ);
    } else {
        _transform->Invalidate(true);
    }
    const Handle<GameObject> self(this);
    // The move is complete before anyone is notified, so callbacks see the final hierarchy.
    if (oldParent) {
        oldParent->NotifyChildrenChanged();
    }
    if (pParent && self) {
        pParent->NotifyChildrenChanged();
    }
    if (!self) {
        return;
    }
    for (Component* component : GetComponents()) {
        if (component->_awoken) {
            LifecycleAccess::OnTransformParentChanged(*component);
        }
    }
    if (self) {
        ChangeTracker::MarkLayoutChanged();
        LifecycleAccess::SyncSubtree(*this);
    }
}

GameObject* GameObject::FindChild(std::string_view pName) const {
    for (const auto& child : _children) {
        if (child->Name() == pName) {
            return child.get();
        }
    }
    return nullptr;
}

// For "a/b" the first step is "a" and "b" remains. Empty steps are skipped, so "a//b" and "/a/b"
// find the same object, and an empty path returns this object.
GameObject* GameObject::Find(std::string_view pPath) const {
    const GameObject* object = this;
    while (!pPath.empty()) {
        const size_t slash = pPath.find('/');
        const std::string_view step = pPath.substr(0, slash);
        pPath = slash == std::string_view::npos ? std::string_view() : pPath.substr(slash + 1);
        if (step.empty()) {
            continue;
        }
        object = object->FindChild(step);
        if (!object) {
            return nullptr;
        }
    }
    return const_cast<GameObject*>(object);
}

// ---- activity ----

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* object = this; object; object = object->_parent) {
        if (!object->_activeSelf) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool pActive) {
    if (_activeSelf == pActive) {
        return;
    }
    _activeSelf = pActive;
    ChangeTracker::MarkLayoutChanged();
    // Each component below checks the whole parent chain. Activating an object under an inactive
    // parent therefore triggers no enable, and deactivating it also disables components on
    // children that are active themselves.
    LifecycleAccess::SyncSubtree(*this);
}

// ---- components ----

Component* GameObject::AddComponent(std::unique_ptr<Component> pComponent) {
    assert(pComponent && !pComponent->_gameObject);
    // A second RectTransform is dropped, as the unique_ptr deletes it on return, and the caller
    // gets the existing one.
    if (dynamic_cast<RectTransform*>(pComponent.get())) {
        LogWarning(Name() + " already has its RectTransform");
        return _transform;
    }
    pComponent->_gameObject = this;
    Component* raw = pComponent.get();
    _components.push_back(std::move(pComponent));
    ChangeTracker::MarkLayoutChanged();
    // On a detached or inactive object this does no more than leave the component waiting; Awake
    // comes with the sync that finds the object live.
    LifecycleAccess::SyncComponent(*raw);
    return raw;
}

Component* GameObject::AddComponentByName(std::string_view pTypeName) {
    std::unique_ptr<Component> component = ComponentRegistry::Create(pTypeName);
    if (!component) {
        return nullptr;
    }
    return AddComponent(std::move(component));
}

// Keeps the order of _components, which the component form of Instantiate needs to find the copy's
// counterpart by index.
std::vector<Component*> GameObject::GetComponents() const {
    std::vector<Component*> result;
    result.reserve(_components.size());
    for (const auto& component : _components) {
        result.push_back(component.get());
    }
    return result;
}

bool GameObject::RemoveComponent(Component* pComponent) {
    if (!pComponent || pComponent->_gameObject != this || pComponent == _transform) {
        return false;
    }
    DestroyImmediate(pComponent);
    return true;
}

// ---- copies ----

class TreeCloner {
public:
    // Copies the subtree without a scene and records every source object and component with its
    // copy in pMap. References still point into the template until Remap runs over the finished
    // tree.
    static std::unique_ptr<GameObject> Clone(const GameObject& pSource, std::unordered_map<const Object*, Object*>& pMap) {
        std::unique_ptr<GameObject> copy(new GameObject(pSource.Name()));
        pMap[&pSource] = copy.get();
        copy->_activeSelf = pSource._activeSelf;
        // The constructor has already added a RectTransform. It is removed so that the cloned one
        // takes index 0, and _transform is pointed at that clone after the loop.
        copy->_components.clear();
        for (const auto& component : pSource._components) {
            std::unique_ptr<Component> clone = component->Clone();
            assert(clone);
            clone->_gameObject = copy.get();
            pMap[component.get()] = clone.get();
            copy->_components.push_back(std::move(clone));
        }
        copy->_transform = static_cast<RectTransform*>(copy->_components.front().get());
        for (const auto& child : pSource._children) {
            std::unique_ptr<GameObject> childCopy = Clone(*child, pMap);
            childCopy->_parent = copy.get();
            copy->_children.push_back(std::move(childCopy));
        }
        return copy;
    }

    static void Remap(GameObject& pObject, RemapVisitor& pVisitor) {
        for (auto& component : pObject._components) {
            component->VisitProperties(pVisitor);
        }
        for (auto& child : pObject._children) {
            Remap(*child, pVisitor);
        }
    }
};

GameObject* Instantiate(const GameObject& pTemplate, GameObject* pParent) {
    std::unordered_map<const Object*, Object*> map;
    std::unique_ptr<GameObject> copy = TreeCloner::Clone(pTemplate, map);
    RemapVisitor visitor(map);
    // Remapping comes before attaching and syncing, so Awake in the copy already sees references
    // to the copy's own objects.
    TreeCloner::Remap(*copy, visitor);
    GameObject* raw = copy.get();
    raw->AttachTo(std::move(copy), pParent, pParent ? pParent->_scene : &SceneManager::SceneForNewRoots());
    const Handle<GameObject> self(raw);
    if (pParent) {
        pParent->NotifyChildrenChanged();
    }
    ChangeTracker::MarkLayoutChanged();
    if (self) {
        LifecycleAccess::SyncSubtree(*raw);
    }
    // Null when a callback destroyed the copy during its own creation.
    return self.Get();
}

// ---- destruction ----

class Destroyer {
public:
    static void MarkDestroying(GameObject& pObject, std::vector<Handle<Component>>& pComponents) {
        // Marks the whole subtree before any callback, so SyncComponent no longer awakens or
        // enables anything in it and a nested DestroyImmediate on one of its objects returns at
        // once.
        pObject._destroying = true;
        for (auto& component : pObject._components) {
            if (!component->_destroying) {
                pComponents.emplace_back(component.get());
            }
        }
        for (auto& child : pObject._children) {
            MarkDestroying(*child, pComponents);
        }
    }

    // OnDisable for every component first, then OnDestroy, so a component's OnDestroy never
    // sees a sibling that still believes it is enabled.
    static void RunEndSteps(const std::vector<Handle<Component>>& pComponents) {
        for (const auto& handle : pComponents) {
            Component* component = handle.Get();
            if (component && !component->_destroying) {
                // Components whose end steps have already begun were skipped above, and clearing
                // _enableCalled before the call keeps OnDisable from running twice.
                component->_destroying = true;
                if (component->_enableCalled) {
                    component->_enableCalled = false;
                    LifecycleAccess::OnDisable(*component);
                }
            }
        }
        // Routines stop between the two passes: OnDisable can still find them running, and
        // OnDestroy comes after they are stopped.
        for (const auto& handle : pComponents) {
            if (Component* component = handle.Get(); component && component->_hasRoutines) {
                component->StopAllRoutines();
            }
        }
        for (const auto& handle : pComponents) {
            Component* component = handle.Get();
            // A component that never awoke gets no OnDestroy, which pairs each OnDestroy with an
            // earlier Awake.
            if (component && component->_awoken) {
                component->_awoken = false;
                LifecycleAccess::OnDestroy(*component);
            }
        }
    }
};

void DestroyImmediate(GameObject* pObject) {
    if (!pObject || pObject->_destroying) {
        return;
    }
    if (!pObject->_parent && !pObject->_scene) {
        LogWarning("Cannot destroy the detached root " + pObject->Name() + ": its owner deletes it");
        return;
    }
    const Handle<GameObject> self(pObject);
    std::vector<Handle<Component>> components;
    Destroyer::MarkDestroying(*pObject, components);
    Destroyer::RunEndSteps(components);
    if (!self) {
        return;  // an OnDestroy destroyed an ancestor, and this object with it
    }
    // Read before DetachFromOwner clears it. The object is out of the list and deleted before the
    // parent is notified, so the parent's components see the remaining children.
    GameObject* parent = pObject->_parent;
    std::unique_ptr<GameObject> owned = pObject->DetachFromOwner();
    owned.reset();
    ChangeTracker::MarkLayoutChanged();
    if (parent) {
        parent->NotifyChildrenChanged();
    }
}

void DestroyImmediate(Component* pComponent) {
    if (!pComponent || pComponent->_destroying || !pComponent->_gameObject) {
        return;
    }
    GameObject& object = *pComponent->_gameObject;
    if (pComponent == &object.Transform()) {
        LogWarning("Cannot remove the RectTransform of " + object.Name());
        return;
    }
    const Handle<GameObject> owner(&object);
    const Handle<Component> self(pComponent);
    Destroyer::RunEndSteps({self});
    if (!self || !owner) {
        return;
    }
    auto& list = object._components;
    // The position is looked up after the callbacks, since they may have added or removed other
    // components. The component is moved out and erased from the list first, then deleted at the
    // end of the block.
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == pComponent; });
    if (found != list.end()) {
        std::unique_ptr<Component> owned = std::move(*found);
        list.erase(found);
    }
    ChangeTracker::MarkLayoutChanged();
}

void Destroy(GameObject* pObject) {
    if (!pObject || pObject->_destroyPending || pObject->_destroying) {
        return;
    }
    // The flag keeps repeated requests in one frame from queuing the object more than once.
    pObject->_destroyPending = true;
    PendingObjectDestroys().emplace_back(pObject);
}

void Destroy(Component* pComponent) {
    if (!pComponent || pComponent->_destroyPending || pComponent->_destroying) {
        return;
    }
    pComponent->_destroyPending = true;
    PendingComponentDestroys().emplace_back(pComponent);
}

void FlushPendingDestroys() {
    // An OnDestroy may ask for more destruction; it is honoured in the same flush.
    while (!PendingComponentDestroys().empty() || !PendingObjectDestroys().empty()) {
        std::vector<Handle<Component>> components;
        // Swapping empties the shared list, so requests made by callbacks go into a fresh one and
        // are picked up by the next pass of the outer loop. Entries destroyed meanwhile give null,
        // which DestroyImmediate ignores.
        components.swap(PendingComponentDestroys());
        for (const auto& handle : components) {
            DestroyImmediate(handle.Get());
        }
        std::vector<Handle<GameObject>> objects;
        objects.swap(PendingObjectDestroys());
        for (const auto& handle : objects) {
            DestroyImmediate(handle.Get());
        }
    }
}

void SetActive(const Handle<GameObject>& pObject, bool pActive) {
    if (GameObject* object = pObject.Get()) {
        object->SetActive(pActive);
    }
}

void DontDestroyOnLoad(GameObject* pObject) {
    if (!pObject) {
        return;
    }
    // The whole tree moves, because a nested object is owned by its parent and cannot change scene
    // alone.
    GameObject& root = pObject->Root();
    if (!root._scene) {
        LogWarning("DontDestroyOnLoad on a detached object: " + root.Name());
        return;
    }
    Scene& persistent = SceneManager::PersistentScene();
    if (root._scene == &persistent) {
        return;
    }
    root.AttachTo(root.DetachFromOwner(), nullptr, &persistent);
    // Components get calls only if the move changes whether they are live, for example Awake when
    // they come from a scene not yet running into one that is.
    LifecycleAccess::SyncSubtree(root);
}

// Gives the search templates in the header a plain function to call, so the header does not need
// the definition of SceneManager.
std::vector<Scene*> LoadedScenesForSearch() { return SceneManager::LoadedScenes(); }

}  // namespace engine
