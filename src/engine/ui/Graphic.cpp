/*
 * Holds the colour, transition tint and hit test that drawn UI elements share. A setter that
 * alters the look calls SetDirty, and only when the value really differs, so setting the same
 * colour each frame causes no redraw.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/ChangeTracker.h"
#include "engine/core/GameObject.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Clipping.h"

namespace engine {

bool RectContainsCanvasPoint(const RectTransform& pTransform, Vector2 pCanvasPoint) {
    // Bringing the point into local space lets a rotated or scaled element be tested against its
    // plain rect.
    const Vector2 local = pTransform.CanvasMatrix().Inverse().Apply(pCanvasPoint);
    const Rect rect = pTransform.GetRect();
    // Edges inclusive on both sides, so a point on the border of two touching rects hits
    // the topmost one rather than neither.
    return local.x >= rect.x && local.x <= rect.XMax() && local.y >= rect.y && local.y <= rect.YMax();
}

void Graphic::SetColor(engine::Color pColor) {
    if (pColor == _color) {
        return;
    }
    _color = pColor;
    SetDirty();
}

void Graphic::SetTransitionTint(engine::Color pTint) {
    if (pTint == _transitionTint) {
        return;
    }
    _transitionTint = pTint;
    SetDirty();
}

engine::Color Graphic::DrawColor() const {
    // Channels multiply: a red of 0.8 under a tint of 0.5 draws as 0.4, and a white tint changes
    // nothing.
    return {_color.r * _transitionTint.r, _color.g * _transitionTint.g, _color.b * _transitionTint.b,
            _color.a * _transitionTint.a};
}

void Graphic::SetRaycastTarget(bool pValue) { _raycastTarget = pValue; }

bool Graphic::Raycast(Vector2 pCanvasPoint) const {
    if (!RectContainsCanvasPoint(Transform(), pCanvasPoint)) {
        return false;
    }
    return Clipping::PassesAncestorClips(GetGameObject(), pCanvasPoint);
}

Canvas* Graphic::GetCanvas() const { return GetGameObject().GetComponentInParent<Canvas>(); }

void Graphic::SetDirty() { ChangeTracker::MarkChanged(); }

// Enabling alters the picture although no property has changed.
void Graphic::OnEnable() { SetDirty(); }

void Graphic::OnDisable() { SetDirty(); }

void Graphic::VisitProperties(PropertyVisitor& pVisitor) {
    Behaviour::VisitProperties(pVisitor);
    // Fields are handed over directly, bypassing SetColor and its SetDirty; the transition tint is
    // not visited.
    pVisitor.Property("_color", _color);
    pVisitor.Property("_raycastTarget", _raycastTarget);
}

}  // namespace engine
