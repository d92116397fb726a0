/*
 * Recomputes the object's position on each fixed step from the place captured in Awake, so the
 * sway never accumulates.
 */
#include "background_and_moles/Move.h"

#include <cmath>

#include "engine/core/PropertyVisitor.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"

namespace figurio {

void Move::Awake() { originalPos = Transform().Position(); }

void Move::FixedUpdate() {
    const float sway = static_cast<float>(std::sin(engine::Time::TimeSinceStart())) * amp;
    engine::Vector3 position = originalPos;
    // With both flags set, x and y get the same offset and the object moves along a diagonal; z
    // stays as captured.
    if (moveOnX) {
        position.x += sway;
    }
    if (moveOnY) {
        position.y += sway;
    }
    Transform().SetPosition(position);
}

void Move::VisitProperties(engine::PropertyVisitor& pVisitor) {
    Behaviour::VisitProperties(pVisitor);
    pVisitor.Property("moveOnX", moveOnX);
    pVisitor.Property("moveOnY", moveOnY);
    pVisitor.Property("amp", amp);
}

}  // namespace figurio
