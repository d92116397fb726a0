/*
 * Turns a pointer position into a place on a circle and an angle, and passes the angle on. Start
 * fixes the radius; each DragTo projects the pointer onto that circle, turns the line, sends the
 * angle to the panel and updates the text. Release then has the panel save the last angle.
 * NudgedPointer only computes a position and moves nothing itself.
 */
#include "background_and_moles/RotationDragger.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/ui/Text.h"

namespace figurio {

using engine::Vector2;

namespace {

constexpr float DEGREES_PER_RADIAN = 57.29578f;

std::string Pair(Vector2 pValue) { return "(" + std::to_string(pValue.x) + ", " + std::to_string(pValue.y) + ")"; }

}  // namespace

void RotationDragger::Start() {
    _rect = &Transform();
    if (_circle) {
        _startDistance = (WorldPosition(Transform()) - WorldPosition(*_circle)).Length();
    }
    engine::Log("Starting distance: " + std::to_string(_startDistance));
}

// Works out to the counter-clockwise angle from the right plus 90. Right (1, 0) gives 0, which is
// lifted to 360, and 360 - 270 = 90; straight up gives -90, then 270, then 180.
float RotationDragger::AngleFor(Vector2 pDirection) {
    float clockwise = std::atan2(pDirection.y, pDirection.x) * -DEGREES_PER_RADIAN;
    if (!(clockwise > 0)) {
        clockwise += 360;
    }
    return 360 - (clockwise - 90);
}

// Swapping x and y in atan2 measures clockwise from up. Straight up gives 0 and so reads 360, and
// the cast drops the fraction: 45.9 shows 45.
std::string RotationDragger::TextFor(Vector2 pDirection) {
    float fromUp = std::atan2(pDirection.x, pDirection.y) * DEGREES_PER_RADIAN;
    if (!(fromUp > 0)) {
        fromUp += 360;
    }
    return std::to_string(static_cast<int>(fromUp)) + "\u00B0";
}

void RotationDragger::DragTo(Vector2 pPointerWorld) {
    if (!_circle) {
        return;
    }
    engine::Log("Mouse Position: " + Pair(pPointerWorld));
    const Vector2 centre = WorldPosition(*_circle);
    const Vector2 offset = pPointerWorld - centre;
    const float distance = offset.Length();
    // A pointer on the centre itself has no direction; the handle stays where it is.
    if (distance == 0) {
        return;
    }
    const Vector2 direction = offset / distance;
    engine::Log("Direction: " + Pair(direction));
    engine::Log("Distance: " + std::to_string(direction.Length()));
    _finalAngle = AngleFor(direction);
    engine::Log("Angle: " + std::to_string(360 - _finalAngle + 90));
    // The direction has length 1, so only the radius sets the distance: with radius 3, a pointer 8
    // above the centre puts the handle 3 above it.
    const Vector2 onCircle = centre + direction * _startDistance;
    SetWorldPosition(Transform(), {onCircle.x, onCircle.y, 0});
    if (_line) {
        _line->SetRotation(_finalAngle);
    }
    if (_rotationPanel) {
        _rotationPanel->SetMoleRotation(_finalAngle);
    }
    if (_rotationText) {
        _rotationText->SetText(TextFor(direction));
    }
    engine::Log("Fixed direction: " + Pair({direction.y, direction.x}));
}

void RotationDragger::Release() {
    if (_rotationPanel) {
        _rotationPanel->SaveMoleRotation(_finalAngle);
    }
}

Vector2 RotationDragger::NudgedPointer(Vector2 pDirection) const {
    if (!_circle) {
        return WorldPosition(Transform());
    }
    // Right and up turn the handle counter-clockwise, the way the angle grows.
    const float step = (pDirection.x + pDirection.y > 0 ? 1.0f : -1.0f) * NUDGE_DEGREES;
    const Vector2 centre = WorldPosition(*_circle);
    const Vector2 offset = WorldPosition(Transform()) - centre;
    const float radians = step / DEGREES_PER_RADIAN;
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    // A plain rotation about the centre, which keeps the offset's length, so repeated nudges stay
    // on the circle.
    return centre + Vector2{offset.x * cs - offset.y * sn, offset.x * sn + offset.y * cs};
}

void RotationDragger::VisitProperties(engine::PropertyVisitor& pVisitor) {
    DragHandle::VisitProperties(pVisitor);
    pVisitor.Property("_circle", _circle);
    pVisitor.Property("_line", _line);
    pVisitor.Property("_rotationText", _rotationText);
}

}  // namespace figurio
