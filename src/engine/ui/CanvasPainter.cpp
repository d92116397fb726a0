#include "engine/ui/CanvasPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectMath.h"
#include "engine/render/Painter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiBlur.h"

namespace engine {
namespace {

RectInt PixelBounds(const Matrix2D& pToTarget, const Rect& pLocal) {
    const Rect bounds = RectMath::TransformedBounds(pToTarget, pLocal);
    const int x0 = static_cast<int>(std::floor(bounds.x));
    const int y0 = static_cast<int>(std::floor(bounds.y));
    const int x1 = static_cast<int>(std::ceil(bounds.XMax()));
    const int y1 = static_cast<int>(std::ceil(bounds.YMax()));
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void CanvasPainter::Paint(const GameObject& pObject, Painter& pPainter, const Matrix2D& pToTarget,
                          const BlurHandler& pOnBlur) {
    if (!pObject.ActiveSelf()) {
        return;
    }
    PainterStateSaver saver(pPainter);
    const RectTransform& transform = pObject.Transform();
    const Matrix2D toTarget = pToTarget * transform.CanvasMatrix();

    const RectInt bounds = PixelBounds(toTarget, transform.GetRect());
    const UiBlur* blur = pObject.GetComponent<UiBlur>();
    if (pOnBlur && blur && blur->IsActiveAndEnabled()) {
        const RectInt clip = pPainter.ClipRect();
        const int x0 = std::max(bounds.x, clip.x);
        const int y0 = std::max(bounds.y, clip.y);
        const int x1 = std::min(bounds.XMax(), clip.XMax());
        const int y1 = std::min(bounds.YMax(), clip.YMax());
        pOnBlur(*blur, RectInt{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)}, pPainter);
    }

    // Images and labels draw inside their rects, so one wholly outside the clip (a card
    // scrolled out of its list) is left out before a label is set in type or a mask is made;
    // a rect without area is drawn, as it may be a stand-in that nothing bounds.
    const bool outside = !bounds.IsEmpty() && Intersect(bounds, pPainter.ClipRect()).IsEmpty();
    const Mask* mask = pObject.GetComponent<Mask>();
    const bool masking = mask && mask->IsActiveAndEnabled();
    const RectMask2D* rectMask = pObject.GetComponent<RectMask2D>();
    const bool rectMasking = rectMask && rectMask->IsActiveAndEnabled();
    // Children are clipped to a masking object's rect: none of them can show either.
    if (outside && (masking || rectMasking)) {
        return;
    }
    if (!outside) {
        for (const Graphic* graphic : pObject.GetComponents<Graphic>()) {
            if (!graphic->IsActiveAndEnabled() ||
                (masking && !mask->ShowMaskGraphic() && graphic == mask->MaskImage())) {
                continue;
            }
            pPainter.SetTransform(toTarget);
            graphic->Paint(pPainter);
        }
    }

    pPainter.SetTransform(toTarget);
    if (masking) {
        const Image* image = mask->MaskImage();
        if (image && image->IsActiveAndEnabled() && image->GetSprite() && image->GetSprite()->texture) {
            pPainter.ClipToSprite(*image->GetSprite(), image->FrameToLocal(), image->DrawColor());
        } else {
            pPainter.ClipToRect(transform.GetRect());
        }
    }
    if (rectMasking) {
        pPainter.ClipToRect(rectMask->ClipRect());
    }
    for (size_t i = 0; i < pObject.ChildCount(); ++i) {
        if (const GameObject* child = pObject.GetChild(i)) {
            Paint(*child, pPainter, pToTarget, pOnBlur);
        }
    }
}

}  // namespace engine
