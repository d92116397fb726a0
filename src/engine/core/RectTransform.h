#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Placement of an object in its parent's rect: anchors (normalised points of the parent rect),
// a pivot (normalised point of this rect), a size delta (size beyond the anchor span) and an
// anchored position (pivot relative to the anchor reference point), plus a depth, a local
// rotation about the view axis in degrees and a local scale. Canvas and world space are y-up.
// The math lives in RectMath.h. Every setter compares, assigns, then invalidates once.
class RectTransform final : public Component {
    FIGURIO_COMPONENT(RectTransform)

public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 pValue);
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 pValue);
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pValue);
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 pValue);
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 pValue);
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 pValue);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 pValue);
    // Sets the size along one axis, keeping the anchors (size delta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis pAxis, float pSize);

    // The pivot's position in the parent's local space (the parent's pivot is the origin).
    Vector3 LocalPosition() const;
    void SetLocalPosition(Vector3 pValue);
    float LocalRotation() const { return _localRotation; }
    void SetLocalRotation(float pDegrees);
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 pValue);

    // The rect in its own local space: origin at the pivot.
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().Size(); }

    Matrix2D LocalMatrix() const;
    // Local space to world space (through every ancestor).
    Matrix2D WorldMatrix() const;
    // Local space to canvas space: the rect space of the root object, with its bottom-left
    // corner at 0,0. The root's own placement (the canvas in the world) is not part of it.
    Matrix2D CanvasMatrix() const;
    // The axis-aligned bounds of this rect in canvas space.
    Rect RectInCanvas() const;

    Vector3 Position() const;
    void SetPosition(Vector3 pWorld);
    float Rotation() const;
    void SetRotation(float pWorldDegrees);
    Vector3 LossyScale() const;
    Vector2 TransformPoint(Vector2 pLocal) const { return WorldMatrix().Apply(pLocal); }
    Vector2 InverseTransformPoint(Vector2 pWorld) const { return WorldMatrix().Inverse().Apply(pWorld); }
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector2 (&pCorners)[4]) const;

    void VisitProperties(PropertyVisitor& pVisitor) override;

private:
    friend class GameObject;

    // The parent's rect in its local space, or an empty rect at the origin for a root.
    Rect ParentRect() const;
    float ScaleXSign() const;
    void Invalidate(bool pSizeMayChange);
    void NotifyDimensionsChanged();
    // Gives this object world placement pWorld under its current parent.
    void SetWorldPlacement(const Matrix2D& pWorld, float pZ);

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100, 100};
    Vector2 _anchoredPosition;
    float _positionZ = 0;
    float _localRotation = 0;
    Vector3 _localScale{1, 1, 1};
};

}  // namespace engine
