#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace figurio {

// The intro scene's behaviour: a short pause, then the home screen, loaded without the
// loading view.
class IntroScreen final : public engine::Behaviour {
    FIGURIO_COMPONENT(IntroScreen)

public:
    static constexpr std::string_view NEXT_SCENE = "DollList";
    static constexpr float DELAY_SECONDS = 0.2f;

protected:
    void Start() override;

private:
    engine::Routine LoadNextScene();
};

}  // namespace figurio
