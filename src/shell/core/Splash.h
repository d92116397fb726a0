#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace figurio {

// The start-up scene's only behaviour: on its first frame it loads "Intro" and watches the
// load after every fixed step.
class Splash final : public engine::Behaviour {
    FIGURIO_COMPONENT(Splash)

public:
    static constexpr std::string_view NEXT_SCENE = "Intro";

protected:
    void Start() override;

private:
    engine::Routine LoadNextScene();
};

}  // namespace figurio
