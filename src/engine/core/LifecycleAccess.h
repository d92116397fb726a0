#pragma once

#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// The engine's side door to the lifecycle steps, which are protected so that app code cannot
// call them. Only the object model, the scheduler and the frame loop use it.
class LifecycleAccess {
public:
    static void Awake(Component& pComponent) { pComponent.Awake(); }
    static void OnEnable(Component& pComponent) { pComponent.OnEnable(); }
    static void Start(Component& pComponent) { pComponent.Start(); }
    static void FixedUpdate(Component& pComponent) { pComponent.FixedUpdate(); }
    static void Update(Component& pComponent) { pComponent.Update(); }
    static void LateUpdate(Component& pComponent) { pComponent.LateUpdate(); }
    static void OnDisable(Component& pComponent) { pComponent.OnDisable(); }
    static void OnDestroy(Component& pComponent) { pComponent.OnDestroy(); }
    static void OnRectTransformDimensionsChange(Component& pComponent) { pComponent.OnRectTransformDimensionsChange(); }
    static void OnTransformChildrenChanged(Component& pComponent) { pComponent.OnTransformChildrenChanged(); }
    static void OnTransformParentChanged(Component& pComponent) { pComponent.OnTransformParentChanged(); }

    static bool IsStarted(const Component& pComponent) { return pComponent._started; }
    static bool HasRoutines(const Component& pComponent) { return pComponent._hasRoutines; }
    static void SetHasRoutines(Component& pComponent, bool pValue) { pComponent._hasRoutines = pValue; }

    // Brings every component of the subtree to the state its activity asks for: Awake when
    // first live, OnEnable / OnDisable on changes, Start queued, routines stopped when not live.
    static void SyncSubtree(GameObject& pRoot);
    static void SyncComponent(Component& pComponent);
    // Runs Start for every component waiting for it that is still active and enabled.
    static void RunPendingStarts();
    // Every started, active-and-enabled component of the loaded scenes, in hierarchy order,
    // the RectTransforms left out. The frame loop walks such a snapshot, so a component made
    // during a step is not called until the next one.
    static std::vector<Handle<Component>> UpdatableSnapshot();
    static void ForgetPendingStarts();
};

}  // namespace engine
