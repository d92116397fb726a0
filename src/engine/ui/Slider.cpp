/*
 * Keeps a clamped value and mirrors it into the fill rect's right anchor, doing nothing to the
 * layout while no fill rect resolves.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/core/PropertyVisitor.h"

namespace engine {

void Slider::SetValue(float pValue) {
    const float value = std::clamp(pValue, 0.0f, 1.0f);
    // Compared after clamping, so setting 1.5 on a full bar changes nothing.
    if (value == _value) {
        return;
    }
    _value = value;
    PlaceFill();
}

void Slider::SetFillRect(RectTransform* pFill) {
    _fillRect = pFill;
    PlaceFill();
}

void Slider::Awake() { PlaceFill(); }

void Slider::PlaceFill() {
    if (RectTransform* fill = _fillRect.Get()) {
        fill->SetAnchorMax({_value, fill->AnchorMax().y});
    }
}

void Slider::VisitProperties(PropertyVisitor& pVisitor) {
    Behaviour::VisitProperties(pVisitor);
    pVisitor.Property("_fillRect", _fillRect);
    pVisitor.Property("_value", _value);
}

}  // namespace engine
