#pragma once

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/FocusNavigator.h"

namespace engine {

class Painter;

// Draws the focus ring: a rounded outline in the focus colour over everything else.
class FocusRing {
public:
    static constexpr Color32 COLOR{0x3B, 0xB3, 0xA8, 0xFF};

    // A white outline pWidth pixels wide along the inside of a pSize rectangle with corners of
    // pRadius pixels, edges smoothed over a pixel. The last few made are kept for reuse.
    static SpritePtr MakeSprite(Vector2 pSize, float pRadius, float pWidth);
    static void Paint(Painter& pPainter, const FocusNavigator::Ring& pRing);
};

}  // namespace engine
