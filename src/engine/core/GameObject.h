#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Result.h"

namespace engine {

class Scene;

// A node of the scene tree. It owns its children and its components; its parent pointer is
// raw. Every object has a RectTransform, its first component, which cannot be removed.
//
// An object is either in a scene (a root of the scene or below one) or detached: a template
// held by whoever made it, such as the resource store's prefabs. Components of a detached
// tree get no lifecycle calls; Instantiate makes live copies of it.
class GameObject final : public Object {
public:
    // A new object under pParent, or a root of the scene being built (during a scene build) or
    // else of the active scene.
    static GameObject* Create(std::string pName, GameObject* pParent = nullptr);
    static std::unique_ptr<GameObject> CreateDetached(std::string pName);
    ~GameObject() override;

    // Hierarchy.
    GameObject* Parent() const { return _parent; }
    GameObject& Root();
    Scene* GetScene() const { return _scene; }
    RectTransform& Transform() const { return *_transform; }
    size_t ChildCount() const { return _children.size(); }
    // Null (and a warning) when out of range.
    GameObject* GetChild(size_t pIndex) const;
    int GetSiblingIndex() const;
    // Clamped to the valid range, as UI toolkits do; a negative index means first.
    void SetSiblingIndex(int pIndex);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Moves this object to the end of pParent's children (or to the roots of its scene). With
    // pWorldPositionStays the world position, rotation and scale are kept by changing the
    // local ones; otherwise the local values are kept. A parent that is this object or one of
    // its descendants is refused with a warning.
    void SetParent(GameObject* pParent, bool pWorldPositionStays = true);
    bool IsChildOf(const GameObject& pAncestor) const;
    // A descendant by a relative path of names ("a/b/c"); each step takes the first child of
    // that name, inactive ones included. Null when a step is missing.
    GameObject* Find(std::string_view pPath) const;
    GameObject* FindChild(std::string_view pName) const;
    // Find, or an error naming the path and this object: scene builders bind their fields with
    // it, so a missing object fails the load with a message that says which.
    Result<GameObject*> FindRequired(std::string_view pPath) const {
        if (GameObject* found = Find(pPath)) {
            return found;
        }
        return MakeError("Missing object '" + std::string(pPath) + "' under '" + Name() + "'");
    }

    // Activity.
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool pActive);

    // Components. Adding to a live, active object runs Awake and OnEnable at once.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... pArgs) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(pArgs)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> pComponent);
    // Null (and an error line) when the type name is not registered.
    Component* AddComponentByName(std::string_view pTypeName);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    std::vector<Component*> GetComponents() const;
    size_t ComponentCount() const { return _components.size(); }
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <typename T>
    T* GetComponentInChildren(bool pIncludeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool pIncludeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    // Destroys the component at once (OnDisable, OnDestroy). False when it is not on this
    // object or is the RectTransform.
    bool RemoveComponent(Component* pComponent);
    template <typename T>
    bool RemoveComponent() {
        return RemoveComponent(GetComponent<T>());
    }

    bool IsDestroyPending() const { return _destroyPending; }

private:
    friend class Scene;
    friend class SceneManager;
    friend class LifecycleAccess;
    friend class RectTransform;
    friend class TreeCloner;
    friend class Destroyer;
    friend void DestroyImmediate(GameObject*);
    friend void DestroyImmediate(Component*);
    friend void Destroy(GameObject*);
    friend void DontDestroyOnLoad(GameObject*);
    friend GameObject* Instantiate(const GameObject&, GameObject*);

    explicit GameObject(std::string pName);
    std::unique_ptr<GameObject> DetachFromOwner();
    void AttachTo(std::unique_ptr<GameObject> pSelf, GameObject* pParent, Scene* pScene);
    void SetSceneRecursive(Scene* pScene);
    void NotifyChildrenChanged();

    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    GameObject* _parent = nullptr;
    Scene* _scene = nullptr;
    RectTransform* _transform = nullptr;
    bool _activeSelf = true;
    bool _destroying = false;
    bool _destroyPending = false;
};

// A live copy of pTemplate (and its subtree and components) under pParent, or a root of the
// active scene. References inside the copy that pointed into the template point into the copy.
// The copy's components awake at once, as if just created.
GameObject* Instantiate(const GameObject& pTemplate, GameObject* pParent = nullptr);
// Copies the object of a component and returns the matching component of the copy.
template <typename T>
T* Instantiate(const T& pTemplateComponent, GameObject* pParent = nullptr);

// Destruction at the end of the current frame (after the end-of-frame routines); the object
// stays usable until then. Null is ignored.
void Destroy(GameObject* pObject);
void Destroy(Component* pComponent);
// Destruction now: OnDisable and OnDestroy run, the object is deleted, handles read as none.
void DestroyImmediate(GameObject* pObject);
void DestroyImmediate(Component* pComponent);
// Runs the deferred destructions; the frame loop calls it at the end of each frame.
void FlushPendingDestroys();

// Shows or hides the object behind a handle; a handle that reads as none is ignored.
void SetActive(const Handle<GameObject>& pObject, bool pActive);

// Moves a root object (or the root of a nested one) into the scene that survives scene loads.
void DontDestroyOnLoad(GameObject* pObject);

// Every scene that is loaded (the surviving objects' scene included), for searches.
std::vector<Scene*> LoadedScenesForSearch();

template <typename T>
T* FindObjectOfType(bool pIncludeInactive = false);
template <typename T>
std::vector<T*> FindObjectsOfType(bool pIncludeInactive = false);

// ---- template definitions ----

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& component : _components) {
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            return typed;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> result;
    for (const auto& component : _components) {
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            result.push_back(typed);
        }
    }
    return result;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool pIncludeInactive) const {
    if (!pIncludeInactive && !ActiveInHierarchy()) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (const auto& child : _children) {
        if (T* found = child->GetComponentInChildren<T>(pIncludeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool pIncludeInactive) const {
    std::vector<T*> result;
    if (!pIncludeInactive && !ActiveInHierarchy()) {
        return result;
    }
    auto own = GetComponents<T>();
    result.insert(result.end(), own.begin(), own.end());
    for (const auto& child : _children) {
        auto below = child->GetComponentsInChildren<T>(pIncludeInactive);
        result.insert(result.end(), below.begin(), below.end());
    }
    return result;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* object = this; object; object = object->_parent) {
        if (T* found = object->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

template <typename T>
T* Instantiate(const T& pTemplateComponent, GameObject* pParent) {
    const GameObject& source = pTemplateComponent.GetGameObject();
    auto sourceComponents = source.GetComponents();
    size_t index = 0;
    while (index < sourceComponents.size() && sourceComponents[index] != &pTemplateComponent) {
        ++index;
    }
    GameObject* copy = Instantiate(source, pParent);
    return static_cast<T*>(copy->GetComponents()[index]);
}

}  // namespace engine

#include "engine/core/Scene.h"

namespace engine {

template <typename T>
std::vector<T*> FindObjectsOfType(bool pIncludeInactive) {
    std::vector<T*> result;
    for (Scene* scene : LoadedScenesForSearch()) {
        for (size_t i = 0; i < scene->RootCount(); ++i) {
            auto found = scene->GetRoot(i)->GetComponentsInChildren<T>(pIncludeInactive);
            result.insert(result.end(), found.begin(), found.end());
        }
    }
    return result;
}

template <typename T>
T* FindObjectOfType(bool pIncludeInactive) {
    for (Scene* scene : LoadedScenesForSearch()) {
        for (size_t i = 0; i < scene->RootCount(); ++i) {
            if (T* found = scene->GetRoot(i)->GetComponentInChildren<T>(pIncludeInactive)) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace engine
