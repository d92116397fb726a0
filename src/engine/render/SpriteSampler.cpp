#include "engine/render/SpriteSampler.h"

#include <pixman.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/render/DrawCommand.h"

namespace engine {

uint8_t ClipMask::At(int pTargetX, int pTargetY) const {
    if (pTargetX < area.x || pTargetY < area.y || pTargetX >= area.XMax() || pTargetY >= area.YMax()) {
        return 0;
    }
    return Row(pTargetY)[pTargetX - area.x];
}

RectInt Intersect(RectInt pA, RectInt pB) {
    const int x0 = std::max(pA.x, pB.x);
    const int y0 = std::max(pA.y, pB.y);
    const int x1 = std::min(pA.XMax(), pB.XMax());
    const int y1 = std::min(pA.YMax(), pB.YMax());
    if (x1 <= x0 || y1 <= y0) {
        return RectInt{x0, y0, 0, 0};
    }
    return RectInt{x0, y0, x1 - x0, y1 - y0};
}

RectInt Union(RectInt pA, RectInt pB) {
    if (pA.IsEmpty()) {
        return pB;
    }
    if (pB.IsEmpty()) {
        return pA;
    }
    const int x0 = std::min(pA.x, pB.x);
    const int y0 = std::min(pA.y, pB.y);
    return RectInt{x0, y0, std::max(pA.XMax(), pB.XMax()) - x0, std::max(pA.YMax(), pB.YMax()) - y0};
}

namespace SpriteSampler {
namespace {

constexpr float PLACEMENT_TOLERANCE = 1e-3f;

void Composite(const TintedSprite& pSprite, const Matrix2D& pSpriteToTarget, RectInt pRegion,
               pixman_format_code_t pFormat, void* pOut, int pStride, bool pPadEdges) {
    assert(!pRegion.IsEmpty());
    pixman_image_t* destination =
        pixman_image_create_bits(pFormat, pRegion.width, pRegion.height, static_cast<uint32_t*>(pOut), pStride);
    if (pSprite.width == 0 || pSprite.height == 0) {
        pixman_image_composite32(PIXMAN_OP_CLEAR, destination, nullptr, destination, 0, 0, 0, 0, 0, 0,
                                 pRegion.width, pRegion.height);
        pixman_image_unref(destination);
        return;
    }
    // pixman reads the pixels but wants a writable pointer.
    pixman_image_t* source = pixman_image_create_bits(
        PIXMAN_a8b8g8r8, pSprite.width, pSprite.height, const_cast<uint32_t*>(pSprite.pixels.data()),
        pSprite.width * 4);
    const Matrix2D inverse = pSpriteToTarget.Inverse();
    pixman_f_transform floating;
    pixman_f_transform_init_identity(&floating);
    floating.m[0][0] = inverse.a;
    floating.m[0][1] = inverse.c;
    floating.m[0][2] = inverse.tx;
    floating.m[1][0] = inverse.b;
    floating.m[1][1] = inverse.d;
    floating.m[1][2] = inverse.ty;
    pixman_transform fixed;
    pixman_transform_from_pixman_f_transform(&fixed, &floating);
    pixman_image_set_transform(source, &fixed);
    pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(source, pPadEdges ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE);
    // The region's origin goes in as the source offset, an exact integer step, so the fixed
    // point transform is the same for every region of one placement.
    pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, destination, pRegion.x, pRegion.y, 0, 0, 0, 0,
                             pRegion.width, pRegion.height);
    pixman_image_unref(source);
    pixman_image_unref(destination);
}

}  // namespace

void Resample(const TintedSprite& pSprite, const Matrix2D& pSpriteToTarget, RectInt pRegion, uint32_t* pOut,
              bool pPadEdges) {
    Composite(pSprite, pSpriteToTarget, pRegion, PIXMAN_a8b8g8r8, pOut, pRegion.width * 4, pPadEdges);
}

void ResampleAlpha(const TintedSprite& pSprite, const Matrix2D& pSpriteToTarget, RectInt pRegion, uint8_t* pOut,
                   int pStride) {
    assert(pStride % 4 == 0 && pStride >= pRegion.width);
    Composite(pSprite, pSpriteToTarget, pRegion, PIXMAN_a8, pOut, pStride, false);
}

bool IsIntegerTranslation(const Matrix2D& pTransform, int& pOffsetX, int& pOffsetY) {
    const auto near = [](float pValue, float pTarget) { return std::fabs(pValue - pTarget) <= 1e-5f; };
    if (!near(pTransform.a, 1) || !near(pTransform.d, 1) || !near(pTransform.b, 0) || !near(pTransform.c, 0)) {
        return false;
    }
    const float x = std::round(pTransform.tx);
    const float y = std::round(pTransform.ty);
    if (std::fabs(pTransform.tx - x) > PLACEMENT_TOLERANCE || std::fabs(pTransform.ty - y) > PLACEMENT_TOLERANCE) {
        return false;
    }
    if (std::fabs(x) > 1e8f || std::fabs(y) > 1e8f) {
        return false;
    }
    pOffsetX = static_cast<int>(x);
    pOffsetY = static_cast<int>(y);
    return true;
}

RectInt CoveredBounds(const TintedSprite& pSprite, const Matrix2D& pSpriteToTarget, bool pIntegerPlacement,
                      bool pPadEdges) {
    if (pSprite.width == 0 || pSprite.height == 0) {
        return RectInt{};
    }
    const float margin = pIntegerPlacement || pPadEdges ? 0.0f : 1.0f;
    const Vector2 corners[4] = {
        pSpriteToTarget.Apply({-margin, -margin}),
        pSpriteToTarget.Apply({pSprite.width + margin, -margin}),
        pSpriteToTarget.Apply({-margin, pSprite.height + margin}),
        pSpriteToTarget.Apply({pSprite.width + margin, pSprite.height + margin}),
    };
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vector2& corner : corners) {
        x0 = std::min(x0, corner.x);
        x1 = std::max(x1, corner.x);
        y0 = std::min(y0, corner.y);
        y1 = std::max(y1, corner.y);
    }
    // Far off-target placements are clamped before the integer conversion.
    static constexpr float LIMIT = 1 << 28;
    const auto clampCoordinate = [](float pValue) { return std::clamp(pValue, -LIMIT, LIMIT); };
    int left, top, right, bottom;
    if (pPadEdges && !pIntegerPlacement) {
        // A pixel belongs to a padded fill when its centre does.
        left = static_cast<int>(std::round(clampCoordinate(x0)));
        top = static_cast<int>(std::round(clampCoordinate(y0)));
        right = static_cast<int>(std::round(clampCoordinate(x1)));
        bottom = static_cast<int>(std::round(clampCoordinate(y1)));
    } else {
        left = static_cast<int>(std::floor(clampCoordinate(x0) + PLACEMENT_TOLERANCE));
        top = static_cast<int>(std::floor(clampCoordinate(y0) + PLACEMENT_TOLERANCE));
        right = static_cast<int>(std::ceil(clampCoordinate(x1) - PLACEMENT_TOLERANCE));
        bottom = static_cast<int>(std::ceil(clampCoordinate(y1) - PLACEMENT_TOLERANCE));
    }
    return RectInt{left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

}  // namespace SpriteSampler
}  // namespace engine
