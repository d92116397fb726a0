/*
 * Derives a clip rectangle from the object's rect and padding, first in local space and then as
 * bounds in canvas space. Changes of padding or enabled state mark the change counter.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/core/ChangeTracker.h"
#include "engine/core/GameObject.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/core/RectMath.h"

namespace engine {

void RectMask2D::SetPadding(Padding pPadding) {
    if (pPadding == _padding) {
        return;
    }
    _padding = pPadding;
    ChangeTracker::MarkChanged();
}

Rect RectMask2D::ClipRect() const {
    const Rect rect = Transform().GetRect();
    // Padding wider than the rect gives an empty clip, not a negative one: width 200 with 150 left
    // and 100 right gives 0.
    const float width = std::max(0.0f, rect.width - _padding.left - _padding.right);
    const float height = std::max(0.0f, rect.height - _padding.top - _padding.bottom);
    // The origin is the lower-left corner, so the bottom padding raises y and the top padding only
    // shortens the height.
    return {rect.x + _padding.left, rect.y + _padding.bottom, width, height};
}

Rect RectMask2D::ClipRectInCanvas() const { return RectMath::TransformedBounds(Transform().CanvasMatrix(), ClipRect()); }

void RectMask2D::VisitProperties(PropertyVisitor& pVisitor) {
    Behaviour::VisitProperties(pVisitor);
    pVisitor.Property("_paddingLeft", _padding.left);
    pVisitor.Property("_paddingRight", _padding.right);
    pVisitor.Property("_paddingTop", _padding.top);
    pVisitor.Property("_paddingBottom", _padding.bottom);
}

void RectMask2D::OnEnable() { ChangeTracker::MarkChanged(); }

void RectMask2D::OnDisable() { ChangeTracker::MarkChanged(); }

}  // namespace engine
