#pragma once

#include "background_and_moles/DragHandle.h"
#include "engine/core/Handle.h"

namespace figurio {

// A handle that slides inside its parent's rectangle, its track. The track's extents are read
// at set-up (and again when a panel asks), in the track's own coordinates.
class TrackHandle : public DragHandle {
public:
    engine::RectTransform* Rect() const { return _rect.Get(); }
    engine::RectTransform* Reference() const { return _reference.Get(); }
    float ReferenceXMin() const { return _referenceXMin; }
    float ReferenceXMax() const { return _referenceXMax; }
    float ReferenceYMin() const { return _referenceYMin; }
    float ReferenceYMax() const { return _referenceYMax; }

    // Reads the handle, its track and the track's extents.
    void ReadTrack();

protected:
    // The handle's normalised place along the track's width and height.
    float NormalisedX() const;
    float NormalisedY() const;
    // Moves the handle's pivot to pWorld, then clamps it into the track on both axes.
    void FollowClamped(engine::Vector2 pWorld);

    engine::Handle<engine::RectTransform> _rect;
    engine::Handle<engine::RectTransform> _reference;
    float _referenceXMin = 0;
    float _referenceXMax = 0;
    float _referenceYMin = 0;
    float _referenceYMax = 0;
};

}  // namespace figurio
