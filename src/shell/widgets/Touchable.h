#pragma once

#include "engine/ui/Graphic.h"

namespace figurio {

// An element that draws nothing and takes pointer hits over its rect, to catch or block taps
// over a region. (It stands where a text element without text would; the engine's text
// element cannot be derived from, and a graphic that paints nothing is the same thing.)
class Touchable final : public engine::Graphic {
    FIGURIO_COMPONENT(Touchable)
};

}  // namespace figurio
