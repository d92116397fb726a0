#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/RectTransform.h"

namespace engine {

// A bar that shows a value from 0 to 1: its fill rect's right anchor sits at the value, so the
// fill covers that share of the bar from the left. It takes no input.
class Slider final : public Behaviour {
    FIGURIO_COMPONENT(Slider)

public:
    float Value() const { return _value; }
    // Clamped to 0..1.
    void SetValue(float pValue);
    // The rect that shows the value (scene content names it).
    void SetFillRect(RectTransform* pFill);

    void VisitProperties(PropertyVisitor& pVisitor) override;

protected:
    void Awake() override;

private:
    void PlaceFill();

    Handle<RectTransform> _fillRect;
    float _value = 0;
};

}  // namespace engine
