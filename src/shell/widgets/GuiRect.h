#pragma once

#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}

namespace figurio {

// Places an element the way the overlay labels of debug screens are given: a rectangle in
// screen pixels from the screen's top-left corner, y down. The element must be a child of an
// object that spans its whole canvas.
class GuiRect {
public:
    // Screen pixels per canvas unit of the canvas pTransform lies on (1 outside a canvas).
    static float ScaleOf(const engine::RectTransform& pTransform);
    static void Place(engine::RectTransform& pTransform, engine::Rect pScreenRect);
};

}  // namespace figurio
