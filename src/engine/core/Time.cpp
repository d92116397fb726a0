/*
 * Sets the length of the fixed step and returns the shared frame clock to its starting values.
 */
#include "engine/core/Time.h"

#include <cassert>

namespace engine {

void Time::SetFixedDeltaTime(float pSeconds) {
    assert(pSeconds > 0);
    _fixedDeltaTime = pSeconds;
}

void Time::Reset() {
    // These values repeat the initialisers in the header, so a change to one belongs in both.
    _deltaTime = 0;
    _fixedDeltaTime = DEFAULT_FIXED_DELTA_TIME;
    _time = 0;
    _fixedTime = 0;
    _frameCount = 0;
    _fixedStepCount = 0;
    _inFixedStep = false;
    _targetFrameRate = 60;
}

}  // namespace engine
