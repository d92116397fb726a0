#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace figurio {

// Closes a one-tap hint: the moment the primary pointer (the mouse button, or the first
// finger when one is down) is released, the hint view is hidden.
class backgroundTutorial final : public engine::Behaviour {
    FIGURIO_COMPONENT(backgroundTutorial)

public:
    engine::GameObject* TutorialCanvas() const { return _tutorialCanvas.Get(); }
    void SetTutorialCanvas(engine::GameObject* pCanvas) { _tutorialCanvas = pCanvas; }

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    void Update() override;

private:
    engine::Handle<engine::GameObject> _tutorialCanvas;
};

}  // namespace figurio
