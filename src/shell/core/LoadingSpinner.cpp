/*
 * Adds a time-scaled step to the rotation each frame, so the speed does not depend on the frame
 * rate.
 */
#include "shell/core/LoadingSpinner.h"

#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"

namespace figurio {

void LoadingSpinner::Update() {
    engine::RectTransform& transform = Transform();
    // fmod keeps the angle's sign and bounds its size: -358 with a step of -5 gives -363, stored
    // as -3.
    const float angle = std::fmod(transform.LocalRotation() + DEGREES_PER_SECOND * engine::Time::DeltaTime(), 360.0f);
    transform.SetLocalRotation(angle);
}

}  // namespace figurio
