#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Animator.h"

namespace figurio {

// The click animation of a feature button: a pulse when it becomes the selected button, and
// back to rest when another one is selected. It also switches the button's clickability, so
// the selected button cannot be clicked again.
class DollButtonAnimator final : public engine::Behaviour {
    FIGURIO_COMPONENT(DollButtonAnimator)

public:
    static constexpr std::string_view CLICK_TRIGGER = "ClickTrigger";
    static constexpr std::string_view DEFAULT_TRIGGER = "DefaultTrigger";

    void SetAnimator(engine::Animator* pAnimator) { _animator = pAnimator; }
    engine::Animator* GetAnimator() const { return _animator.Get(); }

    void DoEnableAnimation();
    void ReturnToNormal();

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

private:
    void SetClickable(bool pClickable);

    engine::Handle<engine::Animator> _animator;
};

}  // namespace figurio
