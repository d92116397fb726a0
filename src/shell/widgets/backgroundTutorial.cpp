/*
 * Polls input each frame and deactivates the linked canvas on a release, keeping no state of its
 * own between frames.
 */
#include "shell/widgets/backgroundTutorial.h"

#include "engine/core/PropertyVisitor.h"
#include "engine/ui/Input.h"

namespace figurio {

void backgroundTutorial::Update() {
    bool released = engine::Input::GetMouseButtonUp();
    if (engine::Input::TouchCount() > 0) {
        released = released || engine::Input::GetTouch(0).phase == engine::Input::TouchPhase::Ended;
    }
    // An unset handle turns a release into a no-op.
    if (released && _tutorialCanvas) {
        _tutorialCanvas->SetActive(false);
    }
}

void backgroundTutorial::VisitProperties(engine::PropertyVisitor& pVisitor) {
    Behaviour::VisitProperties(pVisitor);
    pVisitor.Property("_tutorialCanvas", _tutorialCanvas);
}

}  // namespace figurio
