#pragma once

#include <cmath>

#include "engine/core/Math.h"

// The rect-transform model as pure functions. Positions of a child are in its parent's local
// space, whose origin is the parent's pivot; a rect's own local space has its origin at its
// pivot too, so a rect spans [-pivot * size, (1 - pivot) * size].
namespace engine::RectMath {

constexpr Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

// Size of a rect: the span between its anchors in the parent, plus the size delta.
constexpr Vector2 RectSize(Vector2 pParentSize, Vector2 pAnchorMin, Vector2 pAnchorMax, Vector2 pSizeDelta) {
    return Vector2::Scale(pAnchorMax - pAnchorMin, pParentSize) + pSizeDelta;
}

// The rect in its own local space.
constexpr Rect LocalRect(Vector2 pSize, Vector2 pPivot) {
    return {-pPivot.x * pSize.x, -pPivot.y * pSize.y, pSize.x, pSize.y};
}

// A point of the parent rect given in normalised coordinates (0,0 its bottom-left corner).
constexpr Vector2 PointInRect(const Rect& pRect, Vector2 pNormalised) {
    return pRect.Min() + Vector2::Scale(pNormalised, pRect.Size());
}

// The point the anchored position is measured from: between the anchors, weighted by the pivot.
constexpr Vector2 AnchorReference(const Rect& pParentRect, Vector2 pAnchorMin, Vector2 pAnchorMax, Vector2 pPivot) {
    return PointInRect(pParentRect, Lerp(pAnchorMin, pAnchorMax, pPivot));
}

constexpr Vector2 LocalPositionFromAnchored(const Rect& pParentRect, Vector2 pAnchorMin, Vector2 pAnchorMax,
                                            Vector2 pPivot, Vector2 pAnchoredPosition) {
    return AnchorReference(pParentRect, pAnchorMin, pAnchorMax, pPivot) + pAnchoredPosition;
}

// Edges relative to the anchor points: edge = offset + anchor x parent size.
constexpr Vector2 OffsetMin(Vector2 pAnchoredPosition, Vector2 pSizeDelta, Vector2 pPivot) {
    return pAnchoredPosition - Vector2::Scale(pSizeDelta, pPivot);
}
constexpr Vector2 OffsetMax(Vector2 pAnchoredPosition, Vector2 pSizeDelta, Vector2 pPivot) {
    return pAnchoredPosition + Vector2::Scale(pSizeDelta, Vector2(1, 1) - pPivot);
}
constexpr Vector2 SizeDeltaFromOffsets(Vector2 pOffsetMin, Vector2 pOffsetMax) { return pOffsetMax - pOffsetMin; }
constexpr Vector2 AnchoredFromOffsets(Vector2 pOffsetMin, Vector2 pOffsetMax, Vector2 pPivot) {
    return pOffsetMin + Vector2::Scale(pOffsetMax - pOffsetMin, pPivot);
}

// The rect's edges in the parent's local space.
constexpr Rect RectInParent(const Rect& pParentRect, Vector2 pAnchorMin, Vector2 pAnchorMax, Vector2 pPivot,
                            Vector2 pAnchoredPosition, Vector2 pSizeDelta) {
    const Vector2 low = PointInRect(pParentRect, pAnchorMin) + OffsetMin(pAnchoredPosition, pSizeDelta, pPivot);
    const Vector2 high = PointInRect(pParentRect, pAnchorMax) + OffsetMax(pAnchoredPosition, pSizeDelta, pPivot);
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// A rotation (degrees, counter-clockwise) that is exact for quarter turns, so a layer turned by
// 90 degrees lands on whole pixels instead of being off by a rounding of cos(pi / 2).
inline Matrix2D RotationMatrix(float pDegrees) {
    const float turns = pDegrees / 90.0f;
    if (turns == std::floor(turns)) {
        const int quarter = ((static_cast<int>(std::fmod(turns, 4.0f)) % 4) + 4) % 4;
        constexpr float COS[4] = {1, 0, -1, 0};
        constexpr float SIN[4] = {0, 1, 0, -1};
        return {COS[quarter], SIN[quarter], -SIN[quarter], COS[quarter], 0, 0};
    }
    return Matrix2D::Rotation(pDegrees);
}

// Local-to-parent matrix: scale, then rotate (degrees, counter-clockwise) about the pivot,
// then move the pivot to pPosition.
inline Matrix2D LocalMatrix(Vector2 pPosition, float pRotation, Vector2 pScale) {
    return Matrix2D::Translation(pPosition) * RotationMatrix(pRotation) * Matrix2D::Scaling(pScale);
}

struct Placement {
    Vector2 position;
    float rotation = 0;  // degrees, in (-180, 180]
    Vector2 scale{1, 1};
};

// Splits a matrix back into position, rotation and scale. A shear (from a non-uniform scale
// under a rotation) cannot be represented and is dropped. The sign of pScaleXSign picks which
// of the two equivalent forms a mirrored matrix takes: a negative x scale or a half turn.
inline Placement Decompose(const Matrix2D& pMatrix, float pScaleXSign = 1) {
    Placement result;
    result.position = {pMatrix.tx, pMatrix.ty};
    float scaleX = std::sqrt(pMatrix.a * pMatrix.a + pMatrix.b * pMatrix.b);
    if (pScaleXSign < 0) {
        scaleX = -scaleX;
    }
    if (scaleX == 0) {
        result.scale = {0, std::sqrt(pMatrix.c * pMatrix.c + pMatrix.d * pMatrix.d)};
        result.rotation = 0;
        return result;
    }
    result.rotation = std::atan2(pMatrix.b / scaleX, pMatrix.a / scaleX) * 180.0f / 3.14159265358979323846f;
    result.scale = {scaleX, pMatrix.Determinant() / scaleX};
    return result;
}

// The axis-aligned bounds of a rect after a transform.
inline Rect TransformedBounds(const Matrix2D& pMatrix, const Rect& pRect) {
    const Vector2 corners[4] = {pMatrix.Apply(pRect.Min()), pMatrix.Apply({pRect.XMax(), pRect.y}),
                                pMatrix.Apply(pRect.Max()), pMatrix.Apply({pRect.x, pRect.YMax()})};
    Vector2 low = corners[0];
    Vector2 high = corners[0];
    for (const Vector2& corner : corners) {
        low = {std::fmin(low.x, corner.x), std::fmin(low.y, corner.y)};
        high = {std::fmax(high.x, corner.x), std::fmax(high.y, corner.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace engine::RectMath
