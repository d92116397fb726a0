/*
 * Ties one list button to a mole index and shows whether it is the current one. SetValues hands
 * over the index and the page and binds the click; a press then goes through SelectMole to the
 * page, which answers with SetClickedState or ReturnToNormal. Both end in ShowState, which keeps
 * the animation trigger and the check mark in step.
 */
#include "panels/MolesButton.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/ui/Button.h"
#include "panels/MolesQuantityPanel.h"

namespace figurio {

void MolesButton::SetValues(int pMoleIndex, MolesQuantityPanel* pPage) {
    _moleIndex = pMoleIndex;
    _molesPanel = pPage;
    if (engine::Text* label = _label.Get()) {
        label->SetText(std::to_string(pMoleIndex + 1));
    }
    engine::Button* button = GetGameObject().GetComponent<engine::Button>();
    // Bound once, so calling SetValues again cannot make one press select twice; the listener
    // reads the index at the press, so a new index needs no new binding.
    if (button && !_clickBound) {
        _clickBound = true;
        engine::Handle<MolesButton> self(this);
        button->OnClick().AddListener([self] {
            if (MolesButton* live = self.Get()) {
                live->SelectMole();
            }
        });
    }
}

void MolesButton::SelectMole() {
    if (MolesQuantityPanel* page = _molesPanel.Get()) {
        page->SelectMole(_moleIndex);
    }
}

void MolesButton::LogOldState() const {
    const engine::Animator* animator = _animator.Get();
    if (animator && animator->IsPlaying()) {
        engine::Log("old state: " + animator->PlayingTrigger());
    }
}

void MolesButton::SetClickedState() {
    engine::Log("CLICKED STATE");
    ShowState(engine::Animator::CLICK_TRIGGER, true);
}

void MolesButton::ReturnToNormal() {
    engine::Log("RETURN TO NORMAL");
    ShowState(engine::Animator::DEFAULT_TRIGGER, false);
}

void MolesButton::ShowState(std::string_view pTrigger, bool pChecked) {
    LogOldState();
    if (engine::Animator* animator = _animator.Get()) {
        // Both are cleared first, so a request left from the previous state cannot compete with
        // the new one.
        animator->ResetTrigger(engine::Animator::CLICK_TRIGGER);
        animator->ResetTrigger(engine::Animator::DEFAULT_TRIGGER);
        animator->SetTrigger(pTrigger);
    }
    engine::SetActive(_check, pChecked);
}

bool MolesButton::Checked() const {
    const engine::GameObject* check = _check.Get();
    // A button without a check object counts as unchecked.
    return check && check->ActiveSelf();
}

void MolesButton::VisitProperties(engine::PropertyVisitor& pVisitor) {
    // The index, page and bound flag are not visited; SetValues fills them at run time.
    engine::Behaviour::VisitProperties(pVisitor);
    pVisitor.Property("_animator", _animator);
    pVisitor.Property("_check", _check);
    pVisitor.Property("_label", _label);
}

}  // namespace figurio
