/*
 * Pairs each Animator trigger with a change of the interactable flag on the DollEditButton that
 * GetComponent finds. The flag is set first and does not depend on the animator, so a button
 * without one still locks and unlocks.
 */
#include "editor/DollButtonAnimator.h"

#include "editor/DollEditButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PropertyVisitor.h"

namespace figurio {

void DollButtonAnimator::SetClickable(bool pClickable) {
    if (DollEditButton* button = GetComponent<DollEditButton>()) {
        button->SetInteractable(pClickable);
    }
}

void DollButtonAnimator::DoEnableAnimation() {
    engine::Log("Doing click trigger");
    SetClickable(false);
    if (engine::Animator* animator = _animator.Get()) {
        // The reset has to come before the set, or it would clear the trigger just raised.
        animator->ResetTrigger(CLICK_TRIGGER);
        animator->SetTrigger(CLICK_TRIGGER);
    }
}

void DollButtonAnimator::ReturnToNormal() {
    SetClickable(true);
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger(DEFAULT_TRIGGER);
    }
}

void DollButtonAnimator::VisitProperties(engine::PropertyVisitor& pVisitor) {
    engine::Behaviour::VisitProperties(pVisitor);
    pVisitor.Property("_animator", _animator);
}

}  // namespace figurio
