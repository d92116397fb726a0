/*
 * Keeps a button's feature in step with its parent box: the box's override is looked up on
 * creation and after each assignment, so it wins over whatever was set.
 */
#include "editor/DollEditButton.h"

#include "editor/DollButtonAnimator.h"
#include "editor/DollButtonBox.h"
#include "engine/core/GameObject.h"

namespace figurio {

void DollEditButton::Awake() {
    engine::Button::Awake();
    _buttonAnimator = GetComponent<DollButtonAnimator>();
    ApplyOverride();
}

void DollEditButton::ApplyOverride() {
    engine::GameObject* parent = GetGameObject().Parent();
    if (!parent) {
        return;
    }
    if (DollButtonBox* box = parent->GetComponent<DollButtonBox>(); box && box->OverrideDollEditFeature()) {
        _dollEditFeature = box->OverrideDollEditFeature();
    }
}

void DollEditButton::SetDollEditFeature(FeaturePtr pFeature) {
    _dollEditFeature = std::move(pFeature);
    // Looked up again here, because the assignment above has just replaced the override's feature.
    ApplyOverride();
}

void DollEditButton::ReturnToNormal() {
    SetInteractable(true);
    if (DollButtonAnimator* animator = _buttonAnimator.Get()) {
        animator->ReturnToNormal();
    }
}

}  // namespace figurio
