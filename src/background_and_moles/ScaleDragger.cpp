/*
 * Turns the handle's place on its track into a size or a stretch for the panel, and back. DragTo
 * moves and clamps the handle first; the Change methods then read where it ended up, not where the
 * pointer was. The Show methods go the other way and need the track extents to have been read.
 */
#include "background_and_moles/ScaleDragger.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/PropertyVisitor.h"

namespace figurio {

using engine::Vector2;
using engine::Vector3;

void ScaleDragger::DragTo(Vector2 pPointerWorld) {
    const Vector2 handle = WorldPosition(Transform());
    if (_scaleType == ScaleType::scale) {
        // The other axis keeps the handle's own world coordinate, so the handle slides along one
        // line only.
        FollowClamped({pPointerWorld.x, handle.y});
        ChangeScale();
    } else {
        FollowClamped({handle.x, pPointerWorld.y});
        ChangeStretch();
    }
}

void ScaleDragger::ChangeScale() {
    if (_scalePanel) {
        _scalePanel->SetScale(std::max(NormalisedX(), MIN_SCALE));
    }
}

void ScaleDragger::ChangeStretch() {
    if (!_scalePanel) {
        return;
    }
    const float t = NormalisedY();
    const Vector2 scale = _scalePanel->GetCurrentMoleScale();
    // The smaller axis is the unstretched size, so stretch does not build up from one drag to the
    // next. With m = 1, t = 0.75 sends 1.25 for y and t = 0.25 sends 1.25 for x.
    const float m = std::min(scale.x, scale.y);
    if (t > 0.5f) {
        _scalePanel->SetStretchY((t * 2 - 1) * 0.5f + m, m);
    } else {
        _scalePanel->SetStretchX((1 - t * 2) * 0.5f + m, m);
    }
}

void ScaleDragger::ShowCurrentScale(float pCurrentMoleScale) {
    engine::RectTransform& handle = Transform();
    handle.SetLocalPosition({_referenceXMin + (_referenceXMax - _referenceXMin) * pCurrentMoleScale,
                             handle.LocalPosition().y, 0});
}

void ScaleDragger::ShowCurrentStretch() {
    if (!_scalePanel) {
        return;
    }
    const Vector2 scale = _scalePanel->GetCurrentMoleScale();
    // The inverse of ChangeStretch: y 1.25 and x 1 give 0.75.
    const float proportion = 0.5f + (scale.y - scale.x);
    engine::Log("Stretch proportion: " + std::to_string(proportion));
    engine::RectTransform& handle = Transform();
    const Vector3 before = handle.LocalPosition();
    engine::Log("Previous Y position: " + std::to_string(before.y));
    handle.SetLocalPosition({before.x, _referenceYMin + proportion * (_referenceYMax - _referenceYMin), 0});
    engine::Log("Current Y position: " + std::to_string(handle.LocalPosition().y));
    engine::Log("Set new stretch position!");
}

void ScaleDragger::Release() {
    if (_scalePanel) {
        _scalePanel->SaveMoleScale();
    }
}

void ScaleDragger::VisitProperties(engine::PropertyVisitor& pVisitor) {
    TrackHandle::VisitProperties(pVisitor);
    pVisitor.Property("_scaleType", _scaleType);
}

}  // namespace figurio
