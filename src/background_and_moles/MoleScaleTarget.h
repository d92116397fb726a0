#pragma once

#include "engine/core/Math.h"

namespace figurio {

// What the mole's size and stretch handles need of the moles scale page.
class MoleScaleTarget {
public:
    virtual ~MoleScaleTarget() = default;
    virtual void SetScale(float pScale) = 0;
    // The current mole's local scale.
    virtual engine::Vector2 GetCurrentMoleScale() const = 0;
    virtual void SetStretchX(float pStretchX, float pMinScale) = 0;
    virtual void SetStretchY(float pStretchY, float pMinScale) = 0;
    virtual void SaveMoleScale() = 0;
};

}  // namespace figurio
