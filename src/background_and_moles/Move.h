#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace figurio {

// Sways its object about the place it started from, on x, y or both, by sin(time) x amp.
class Move final : public engine::Behaviour {
    FIGURIO_COMPONENT(Move)

public:
    bool moveOnX = false;
    bool moveOnY = false;
    float amp = 1;
    engine::Vector3 originalPos{};

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    void Awake() override;
    void FixedUpdate() override;
};

}  // namespace figurio
