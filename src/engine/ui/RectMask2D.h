#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// Clips every element below this object to this object's rect (its axis-aligned bounds in
// canvas space): drawing and pointer hits alike. A scroll view's viewport carries one.
class RectMask2D final : public Behaviour {
    FIGURIO_COMPONENT(RectMask2D)

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
