/*
 * Turns the distance between two touches, or a desktop pinch step, into a scale multiplier for one
 * update.
 */
#include "engine/ui/ScaleGestureRecognizer.h"

#include <cmath>

namespace engine {
namespace {

// Reads the first two touches, so there must be at least two.
float Spread(const std::vector<Vector2>& pTouches) { return (pTouches[1] - pTouches[0]).Length(); }

}  // namespace

float ScaleGestureRecognizer::Progress(const std::vector<Vector2>& pTouches) const {
    return std::fabs(Spread(pTouches) - _startDistance);
}

void ScaleGestureRecognizer::Track(const std::vector<Vector2>& pTouches, bool pFirst) {
    const float distance = Spread(pTouches);
    if (pFirst) {
        _startDistance = distance;
        _previousDistance = distance;
    }
    // Distances 100, 120, 150 give 1.2 and then 1.25, together 1.5. A zero distance gives 1, which
    // avoids dividing by zero or scaling to nothing.
    _multiplier = _previousDistance > 0 && distance > 0 ? distance / _previousDistance : 1;
    _previousDistance = distance;
}

bool ScaleGestureRecognizer::TrackDesktopPinch(float pMultiplier) {
    // The negated comparison also rejects NaN.
    if (pMultiplier == 1 || !(pMultiplier > 0) || !std::isfinite(pMultiplier)) {
        _multiplier = 1;
        return false;
    }
    _multiplier = pMultiplier;
    return true;
}

}  // namespace engine
