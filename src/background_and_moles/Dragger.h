#pragma once

#include "background_and_moles/TrackHandle.h"

namespace figurio {

// A handle on a horizontal track whose place stands for one value of its panel. It keeps no
// value: the panel's picture layer is the state, and `UpdatePosition` places the handle from it.
class Dragger : public TrackHandle {
public:
    // Reads the handle and its track again, then places the handle from the panel.
    virtual void SetUp();
    virtual void UpdatePosition() {}

    void DragTo(engine::Vector2 pPointerWorld) override;
    void Release() override {}

protected:
    void Start() override { SetUp(); }

    // The handle follows the pointer along the track and keeps its height.
    void FollowHorizontally(engine::Vector2 pPointerWorld);
    // Puts the handle at normalised place pT along the track, keeping its height.
    void PlaceAt(float pT);
};

}  // namespace figurio
