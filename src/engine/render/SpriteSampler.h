#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/TintCache.h"

namespace engine {

// Resampling of a tinted sprite placed by an affine transform: bilinear down to half the
// sprite's size, an area filter over the sprite's halvings below that (so a doll drawn as a
// small picture or a thumbnail keeps its thin lines and small features). A target pixel's
// value depends only on the transform and its own position, never on the region asked for,
// which is what lets bands of one picture be drawn separately.
namespace SpriteSampler {

// Columns [begin, end) of one row, counted from the region's left edge.
struct ColumnSpan {
    int begin = 0;
    int end = 0;
};

// Writes the premultiplied pixels of pRegion (target pixels) into pOut, row stride
// pRegion.width words. pSpriteToTarget maps sprite pixels (y-down) to target pixels.
// With pRowSpans (pRegion.height entries), each row's span receives the columns the sprite
// can reach and only those are written: the rest of the row is transparent.
void Resample(const TintedSprite& pSprite, const Matrix2D& pSpriteToTarget, RectInt pRegion, uint32_t* pOut,
              bool pPadEdges = false, ColumnSpan* pRowSpans = nullptr);

// The same placement, keeping only alpha: one byte a pixel, stride pStride bytes (a multiple
// of four).
void ResampleAlpha(const TintedSprite& pSprite, const Matrix2D& pSpriteToTarget, RectInt pRegion, uint8_t* pOut,
                   int pStride);

// The target pixels the placed sprite can touch, including the one-pixel fringe that
// bilinear filtering spreads past its edges.
// With pPadEdges the fringe is left out: the pixels whose centres fall inside the placed
// sprite.
RectInt CoveredBounds(const TintedSprite& pSprite, const Matrix2D& pSpriteToTarget, bool pIntegerPlacement,
                      bool pPadEdges = false);

// Whether a transform moves pixels by whole pixels only, and by how much.
bool IsIntegerTranslation(const Matrix2D& pTransform, int& pOffsetX, int& pOffsetY);

}  // namespace SpriteSampler

}  // namespace engine
