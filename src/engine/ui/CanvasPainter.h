#pragma once

#include <functional>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Painter;
class UiBlur;

// The one walk of a canvas subtree into draws, shared by the screen and by off-screen
// pictures: objects in hierarchy order (a parent, then its children in sibling order), each
// enabled graphic painting itself, masks and rect masks clipping everything below them, and
// UI blurs handed to the caller where they sit.
class CanvasPainter {
public:
    // Called at an enabled UiBlur, before anything on its object is drawn, with the target
    // pixels it covers (already clipped): the draws recorded so far lie beneath it.
    using BlurHandler = std::function<void(const UiBlur& pBlur, RectInt pRegion, Painter& pPainter)>;

    // pToTarget maps canvas space (y up) to target pixels (y down). Without a blur handler,
    // blurs are skipped.
    static void Paint(const GameObject& pObject, Painter& pPainter, const Matrix2D& pToTarget,
                      const BlurHandler& pOnBlur = {});
};

}  // namespace engine
