#pragma once

#include "engine/core/Behaviour.h"

namespace figurio {

// Turns its object about its centre while it is shown: the loading view's spinner.
class LoadingSpinner final : public engine::Behaviour {
    FIGURIO_COMPONENT(LoadingSpinner)

public:
    // Clockwise on screen, which is a negative angle in the y-up canvas.
    static constexpr float DEGREES_PER_SECOND = -300.0f;

protected:
    void Update() override;
};

}  // namespace figurio
