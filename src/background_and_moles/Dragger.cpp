/*
 * Moves a handle along its track, either after the pointer or to a normalised place. SetUp reads
 * the track before it places the handle, since the placement depends on the track's limits.
 */
#include "background_and_moles/Dragger.h"

namespace figurio {

using engine::Vector2;
using engine::Vector3;

void Dragger::SetUp() {
    ReadTrack();
    UpdatePosition();
}

void Dragger::DragTo(Vector2 pPointerWorld) { FollowHorizontally(pPointerWorld); }

void Dragger::FollowHorizontally(Vector2 pPointerWorld) {
    engine::RectTransform& handle = Transform();
    const Vector3 before = handle.LocalPosition();
    SetWorldPosition(handle, {pPointerWorld.x, WorldPosition(handle).y, before.z});
    const Vector3 after = handle.LocalPosition();
    // The world move can alter the local height under a rotated parent, so the earlier y is put
    // back.
    handle.SetLocalPosition({engine::Clamp(after.x, _referenceXMin, _referenceXMax), before.y, 0});
}

void Dragger::PlaceAt(float pT) {
    engine::RectTransform& handle = Transform();
    // With limits -100 and 100, a pT of 0.75 gives x = 50; pT itself is not clamped.
    handle.SetLocalPosition({_referenceXMin + pT * (_referenceXMax - _referenceXMin), handle.LocalPosition().y, 0});
}

}  // namespace figurio
