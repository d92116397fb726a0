/*
 * Finds which enabled target is drawn on top and gives it the frame's back key. Targets enter a
 * shared registry when enabled and leave it when disabled. Dispatch asks Topmost, which ranks them
 * by canvas and by position in the object tree, then marks the key used and presses the winner's
 * button.
 */
#include "engine/ui/BackKeyTarget.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"

namespace engine {
namespace {

std::vector<Handle<BackKeyTarget>>& Registry() {
    static std::vector<Handle<BackKeyTarget>> targets;
    return targets;
}

// Where an object draws: its root canvas's place among the active root canvases, then its
// sibling indices from the root down. A later place draws over an earlier one, and an
// object over its ancestors (a longer path with the same start compares greater).
struct DrawPlace {
    size_t canvas = 0;
    std::vector<int> path;

    // On one canvas {0, 2} comes before {0, 2, 1}, and both before {0, 3}; a higher canvas index
    // outranks any path.
    bool operator<(const DrawPlace& pOther) const {
        if (canvas != pOther.canvas) {
            return canvas < pOther.canvas;
        }
        return std::lexicographical_compare(path.begin(), path.end(), pOther.path.begin(), pOther.path.end());
    }
};

// None when the root object has no canvas or its canvas is not among the active ones, so such a
// target cannot win the key.
std::optional<DrawPlace> PlaceOf(GameObject& pObject, const std::vector<Canvas*>& pCanvases) {
    const Canvas* canvas = pObject.Root().GetComponent<Canvas>();
    const auto found = std::find(pCanvases.begin(), pCanvases.end(), canvas);
    if (found == pCanvases.end()) {
        return std::nullopt;
    }
    DrawPlace place;
    place.canvas = static_cast<size_t>(found - pCanvases.begin());
    // The walk stops below the root, whose own path is therefore empty. It gathers indices from
    // the object upwards, hence the reverse before comparing.
    for (const GameObject* object = &pObject; object->Parent() != nullptr; object = object->Parent()) {
        place.path.push_back(object->GetSiblingIndex());
    }
    std::reverse(place.path.begin(), place.path.end());
    return place;
}

}  // namespace

void BackKeyTarget::OnEnable() { Registry().push_back(this); }

void BackKeyTarget::OnDisable() {
    std::erase_if(Registry(), [this](const Handle<BackKeyTarget>& pHandle) { return pHandle.Get() == this; });
}

BackKeyTarget* BackKeyTarget::Topmost() {
    const std::vector<Canvas*> canvases = Canvas::ActiveCanvases();
    BackKeyTarget* topmost = nullptr;
    std::optional<DrawPlace> topmostPlace;
    for (const Handle<BackKeyTarget>& handle : Registry()) {
        BackKeyTarget* target = handle.Get();
        if (target == nullptr || !target->IsActiveAndEnabled()) {
            continue;
        }
        std::optional<DrawPlace> place = PlaceOf(target->GetGameObject(), canvases);
        // The comparison is strict, so of two targets in the same place the one registered first
        // stays.
        if (place && (!topmostPlace || *topmostPlace < *place)) {
            topmost = target;
            topmostPlace = std::move(place);
        }
    }
    return topmost;
}

void BackKeyTarget::Dispatch() {
    if (!Input::BackKeyDown() || Input::BackKeyUsed()) {
        return;
    }
    BackKeyTarget* target = Topmost();
    if (target == nullptr) {
        return;
    }
    // The key counts as used even when the target has no button or its button refuses the press,
    // so it does not fall through to a view underneath.
    Input::UseBackKey();
    if (Button* button = target->_button.Get()) {
        button->Press();
    }
}

void BackKeyTarget::VisitProperties(PropertyVisitor& pVisitor) {
    Behaviour::VisitProperties(pVisitor);
    pVisitor.Property("_button", _button);
}

}  // namespace engine
