/*
 * Follows the centre of the touches and reports its motion per update, while Progress gives the
 * distance from the start.
 */
#include "engine/ui/PanGestureRecognizer.h"

namespace engine {
namespace {

// Needs at least one touch, as the sum is divided by their number.
Vector2 Centre(const std::vector<Vector2>& pTouches) {
    Vector2 sum;
    for (Vector2 touch : pTouches) {
        sum += touch;
    }
    return sum / static_cast<float>(pTouches.size());
}

}  // namespace

float PanGestureRecognizer::Progress(const std::vector<Vector2>& pTouches) const {
    return (Centre(pTouches) - _start).Length();
}

void PanGestureRecognizer::Track(const std::vector<Vector2>& pTouches, bool pFirst) {
    const Vector2 centre = Centre(pTouches);
    if (pFirst) {
        _start = centre;
        _previous = centre;
        _previousCount = pTouches.size();
    }
    if (pTouches.size() != _previousCount) {
        // The centre jumps when a finger comes or goes; start measuring again from here.
        _start += centre - _previous;
        _previous = centre;
        _previousCount = pTouches.size();
    }
    const Vector2 delta = centre - _previous;
    _moved = delta != Vector2{};
    SetDelta(delta);
    _previous = centre;
}

}  // namespace engine
