#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Lays the children out in a row, left to right.
class HorizontalLayoutGroup final : public LayoutGroup {
    FIGURIO_COMPONENT(HorizontalLayoutGroup)

protected:
    int LayoutAxis() const override { return 0; }
};

}  // namespace engine
