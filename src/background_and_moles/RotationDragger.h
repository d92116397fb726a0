#pragma once

#include <string>

#include "background_and_moles/DragHandle.h"
#include "background_and_moles/MoleRotationTarget.h"
#include "engine/core/Handle.h"

namespace engine {
class Text;
}

namespace figurio {

// The mole's rotation handle: it runs on a circle about `_circle`, a guide line from the centre
// turns with it and a text shows the angle clockwise from straight up. The radius is the
// handle's distance from the centre when it is first shown. Nothing places it from the mole:
// it stays where it was left.
class RotationDragger final : public DragHandle {
    FIGURIO_COMPONENT(RotationDragger)

public:
    // Degrees a key press or a wheel notch turns the handle.
    static constexpr float NUDGE_DEGREES = 5;

    MoleRotationTarget* RotationPanel() const { return _rotationPanel; }
    void SetRotationPanel(MoleRotationTarget* pPanel) { _rotationPanel = pPanel; }
    void SetCircle(engine::RectTransform* pCircle) { _circle = pCircle; }
    void SetLine(engine::RectTransform* pLine) { _line = pLine; }
    void SetRotationText(engine::Text* pText) { _rotationText = pText; }
    float StartDistance() const { return _startDistance; }
    float FinalAngle() const { return _finalAngle; }

    void DragTo(engine::Vector2 pPointerWorld) override;
    void Release() override;

    // The angle sent to the mole for a direction from the centre (degrees, [90, 450)) and the
    // text shown for it.
    static float AngleFor(engine::Vector2 pDirection);
    static std::string TextFor(engine::Vector2 pDirection);

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    void Start() override;
    engine::Vector2 NudgedPointer(engine::Vector2 pDirection) const override;

private:
    engine::Handle<engine::RectTransform> _circle;
    engine::Handle<engine::RectTransform> _line;
    engine::Handle<engine::Text> _rotationText;
    MoleRotationTarget* _rotationPanel = nullptr;
    engine::Handle<engine::RectTransform> _rect;
    float _startDistance = 0;
    float _finalAngle = 0;
};

}  // namespace figurio
