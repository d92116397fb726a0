/*
 * Answers which part of an element its ancestors let through, by walking the parent chain and
 * testing or combining clip rects in canvas space. The point test also considers masks and their
 * images, while the rect query considers rect masks alone.
 */
#include "engine/ui/Clipping.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"

namespace engine::Clipping {

Rect Intersect(const Rect& pA, const Rect& pB) {
    const float x0 = std::max(pA.x, pB.x);
    const float y0 = std::max(pA.y, pB.y);
    const float x1 = std::min(pA.XMax(), pB.XMax());
    const float y1 = std::min(pA.YMax(), pB.YMax());
    // Rects that don't meet get size zero, not a negative one: x spans 0 to 10 and 20 to 30 give
    // x0 = 20, x1 = 10 and width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool PassesAncestorClips(const GameObject& pObject, Vector2 pCanvasPoint) {
    for (const GameObject* ancestor = pObject.Parent(); ancestor; ancestor = ancestor->Parent()) {
        const auto* rectMask = ancestor->GetComponent<RectMask2D>();
        if (rectMask && rectMask->IsActiveAndEnabled()) {
            const Rect bounds = rectMask->ClipRectInCanvas();
            // Points exactly on an edge count as inside.
            if (pCanvasPoint.x < bounds.x || pCanvasPoint.x > bounds.XMax() || pCanvasPoint.y < bounds.y ||
                pCanvasPoint.y > bounds.YMax()) {
                return false;
            }
        }
        const auto* mask = ancestor->GetComponent<Mask>();
        if (mask && mask->IsActiveAndEnabled()) {
            if (!RectContainsCanvasPoint(ancestor->Transform(), pCanvasPoint)) {
                return false;
            }
            const Image* image = mask->MaskImage();
            // Without an enabled image the mask's rect alone decides.
            if (image && image->IsActiveAndEnabled() && image->AlphaAtCanvasPoint(pCanvasPoint) == 0) {
                return false;
            }
        }
    }
    return true;
}

std::optional<Rect> AncestorClipRect(const GameObject& pObject) {
    std::optional<Rect> clip;
    for (const GameObject* ancestor = pObject.Parent(); ancestor; ancestor = ancestor->Parent()) {
        const auto* rectMask = ancestor->GetComponent<RectMask2D>();
        if (rectMask && rectMask->IsActiveAndEnabled()) {
            const Rect bounds = rectMask->ClipRectInCanvas();
            // The first rect is taken whole, so no clip at all stays distinct from an empty one.
            clip = clip ? Intersect(*clip, bounds) : bounds;
        }
    }
    return clip;
}

}  // namespace engine::Clipping
