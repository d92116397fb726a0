#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Lays the children out in a column, top to bottom.
class VerticalLayoutGroup final : public LayoutGroup {
    FIGURIO_COMPONENT(VerticalLayoutGroup)

protected:
    int LayoutAxis() const override { return 1; }
};

}  // namespace engine
