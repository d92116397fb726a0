#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine::ExecuteEvents {

// The active, enabled components of pObject that handle H, in component order.
template <typename H>
std::vector<Handle<Component>> HandlersOn(const GameObject& pObject) {
    std::vector<Handle<Component>> handlers;
    for (Component* component : pObject.GetComponents()) {
        if (component->IsActiveAndEnabled() && dynamic_cast<H*>(component)) {
            handlers.push_back(component);
        }
    }
    return handlers;
}

// The nearest object from pStart up through its ancestors with an active handler of H.
template <typename H>
GameObject* FindHandlerObject(GameObject* pStart) {
    for (GameObject* object = pStart; object; object = object->Parent()) {
        if (!HandlersOn<H>(*object).empty()) {
            return object;
        }
    }
    return nullptr;
}

// Calls pCall on every handler of H on pObject; a handler removed by an earlier one is
// skipped. True when at least one was called.
template <typename H, typename F>
bool Execute(GameObject* pObject, F&& pCall) {
    if (!pObject) {
        return false;
    }
    bool called = false;
    for (const Handle<Component>& handle : HandlersOn<H>(*pObject)) {
        Component* component = handle.Get();
        if (component && component->IsActiveAndEnabled()) {
            pCall(*dynamic_cast<H*>(component));
            called = true;
        }
    }
    return called;
}

// Delivers to the nearest handler object up the tree from pStart; returns it, or null.
template <typename H, typename F>
GameObject* ExecuteHierarchy(GameObject* pStart, F&& pCall) {
    GameObject* target = FindHandlerObject<H>(pStart);
    Execute<H>(target, pCall);
    return target;
}

}  // namespace engine::ExecuteEvents
