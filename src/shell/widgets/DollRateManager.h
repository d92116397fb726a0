#pragma once

#include "engine/core/Behaviour.h"

namespace figurio {

// Placed in the list scene beside the rate prompt; the prompt's logic lives in the list
// manager, so this component holds nothing and does nothing.
class DollRateManager final : public engine::Behaviour {
    FIGURIO_COMPONENT(DollRateManager)
};

}  // namespace figurio
