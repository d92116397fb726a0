/*
 * Keeps a registry of enabled layout groups and lays them out in one pass when a group asked for
 * it or the change counter moved. The registry, the pending flag and the last seen version are
 * shared static state. Both the frame pass and the immediate rebuild end in LayOut, which orders
 * groups by depth.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/core/ChangeTracker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {
namespace {

std::vector<Handle<LayoutGroup>>& Groups() {
    static std::vector<Handle<LayoutGroup>> groups;
    return groups;
}

// Counts ancestors, so a root object has depth 0.
int Depth(const GameObject& pObject) {
    int depth = 0;
    for (const GameObject* parent = pObject.Parent(); parent; parent = parent->Parent()) {
        ++depth;
    }
    return depth;
}

void LayOut(std::vector<LayoutGroup*> pGroups) {
    // A nested group must run after the groups above it, which may move it. Groups of equal depth
    // keep the order they came in.
    std::stable_sort(pGroups.begin(), pGroups.end(), [](const LayoutGroup* pA, const LayoutGroup* pB) {
        return Depth(pA->GetGameObject()) < Depth(pB->GetGameObject());
    });
    for (LayoutGroup* group : pGroups) {
        group->SetLayout();
    }
}

}  // namespace

void LayoutRebuilder::Register(LayoutGroup& pGroup) {
    Groups().push_back(&pGroup);
    _pending = true;
}

void LayoutRebuilder::Unregister(LayoutGroup& pGroup) {
    std::erase_if(Groups(), [&pGroup](const Handle<LayoutGroup>& pHandle) { return pHandle.Get() == &pGroup; });
}

void LayoutRebuilder::MarkLayoutForRebuild() { _pending = true; }

void LayoutRebuilder::RunPendingLayouts() {
    if (!_pending && ChangeTracker::Version() == _lastVersion) {
        return;
    }
    // Handles of destroyed groups read as null; they must go before the loop below calls through
    // each handle.
    std::erase_if(Groups(), [](const Handle<LayoutGroup>& pHandle) { return pHandle.Get() == nullptr; });
    std::vector<LayoutGroup*> groups;
    for (const Handle<LayoutGroup>& handle : Groups()) {
        if (handle->IsActiveAndEnabled()) {
            groups.push_back(handle.Get());
        }
    }
    LayOut(std::move(groups));
    _pending = false;
    // Read after the layout, so the changes the pass itself made do not start another one next
    // frame.
    _lastVersion = ChangeTracker::Version();
    ++_passCount;
}

// Leaves the pending flag and the stored version alone, so a pass already due still runs.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& pRoot) {
    std::vector<LayoutGroup*> groups;
    for (LayoutGroup* group : pRoot.GetGameObject().GetComponentsInChildren<LayoutGroup>()) {
        if (group->IsActiveAndEnabled()) {
            groups.push_back(group);
        }
    }
    LayOut(std::move(groups));
}

// Empties the registry too: a group enabled earlier must register again to join later passes.
void LayoutRebuilder::ForgetPending() {
    Groups().clear();
    _pending = false;
    _lastVersion = 0;
}

}  // namespace engine
