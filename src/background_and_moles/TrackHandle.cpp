/*
 * Keeps a handle inside its track and reports its place there as a fraction. ReadTrack must run
 * first, since the clamping and the fractions use the extents it stores.
 */
#include "background_and_moles/TrackHandle.h"

namespace figurio {

using engine::Vector2;
using engine::Vector3;

void TrackHandle::ReadTrack() {
    _rect = &Transform();
    _reference = Track();
    if (const engine::RectTransform* track = _reference.Get()) {
        const engine::Rect extents = track->GetRect();
        _referenceXMin = extents.x;
        _referenceXMax = extents.XMax();
        _referenceYMin = extents.y;
        _referenceYMax = extents.YMax();
    }
}

float TrackHandle::NormalisedX() const {
    return Normalised(Transform().LocalPosition().x, _referenceXMin, _referenceXMax);
}

float TrackHandle::NormalisedY() const {
    return Normalised(Transform().LocalPosition().y, _referenceYMin, _referenceYMax);
}

void TrackHandle::FollowClamped(Vector2 pWorld) {
    engine::RectTransform& handle = Transform();
    // Setting the world position first lets the transform convert the pointer into local
    // coordinates, the ones the extents are in; only then can it be clamped.
    SetWorldPosition(handle, {pWorld.x, pWorld.y, handle.LocalPosition().z});
    const Vector3 local = handle.LocalPosition();
    handle.SetLocalPosition({engine::Clamp(local.x, _referenceXMin, _referenceXMax),
                             engine::Clamp(local.y, _referenceYMin, _referenceYMax), 0});
}

}  // namespace figurio
