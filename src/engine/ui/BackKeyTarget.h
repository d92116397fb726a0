#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

namespace engine {

// Marks a view the back key (Escape, the mouse's back button) acts on while it is shown: of
// all shown targets, only the one drawn on top gets the key, so a popup over a panel closes
// and the panel stays. The target presses its button, the view's own close or back button;
// a target without one takes the key and does nothing with it, for a view that must not be
// left that way (a loading view) or that closes itself on the key.
//
// The input phase dispatches once a frame, after the frame's events, unless something (a
// focused field that took Escape) already used the key.
class BackKeyTarget final : public Behaviour {
    FIGURIO_COMPONENT(BackKeyTarget)

public:
    Button* GetButton() const { return _button.Get(); }
    void SetButton(Button* pButton) { _button = pButton; }

    // The shown target drawn on top, or none.
    static BackKeyTarget* Topmost();
    // Hands this frame's unused back key to the topmost target.
    static void Dispatch();

    void VisitProperties(PropertyVisitor& pVisitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Handle<Button> _button;
};

}  // namespace engine
