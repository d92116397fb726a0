#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/BlendModes.h"
#include "engine/render/TintCache.h"

namespace engine {

// Coverage that clips drawing to the alpha of a picture: one byte per target pixel over
// `area`; everything outside the area is clipped away.
struct ClipMask {
    RectInt area;
    std::vector<uint8_t> coverage;

    const uint8_t* Row(int pTargetY) const {
        return coverage.data() + static_cast<size_t>(pTargetY - area.y) * area.width;
    }
    uint8_t At(int pTargetX, int pTargetY) const;
};

using ClipMaskPtr = std::shared_ptr<const ClipMask>;

struct PlacedSprite;

// One recorded draw: a tinted sprite placed by an affine transform from its own pixels
// (trimmed rect, y-down) to target pixels. `bounds` is every pixel the command may change,
// already clipped, which is what a redraw of changed rectangles needs.
struct DrawCommand {
    TintedSpritePtr sprite;
    Matrix2D transform;
    BlendMode blend = BlendMode::Normal;
    uint8_t opacity = 255;
    ClipMaskPtr mask;
    RectInt bounds;
    // A transform that is a whole-pixel translation is drawn by copying rows, not resampled.
    bool integerPlacement = false;
    // Sampling past the sprite's edge repeats the edge pixels instead of fading out, for
    // solid fills whose rectangle must keep hard edges when scaled.
    bool padEdges = false;
    int offsetX = 0;
    int offsetY = 0;
    // The layer already resampled at this placement (see PlacedSpriteCache), when one is kept;
    // it is drawn instead of resampling and gives the same bytes.
    std::shared_ptr<const PlacedSprite> placed;
};

using DrawList = std::vector<DrawCommand>;

RectInt Intersect(RectInt pA, RectInt pB);
RectInt Union(RectInt pA, RectInt pB);

}  // namespace engine
