#include "engine/ui/UiRenderer.h"

#include <cmath>

#include "engine/core/ChangeTracker.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectMath.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Screen.h"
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

UiRenderer::UiRenderer(int pThreadCount) : _compositor(pThreadCount) {}

bool UiRenderer::Render(RenderTarget& pTarget, bool pForce) {
    const int width = Screen::Width();
    const int height = Screen::Height();
    if (!pForce && ChangeTracker::Version() == _renderedVersion && width == _renderedWidth &&
        height == _renderedHeight && pTarget.Width() == width && pTarget.Height() == height) {
        return false;
    }
    if (pTarget.Width() != width || pTarget.Height() != height) {
        pTarget.Resize(width, height);
    }
    pTarget.Clear(_clearColor);
    for (const Canvas* canvas : Canvas::ActiveCanvases()) {
        RenderCanvas(*canvas, pTarget);
    }
    _renderedVersion = ChangeTracker::Version();
    _renderedWidth = width;
    _renderedHeight = height;
    ++_compositedFrames;
    return true;
}

void UiRenderer::RenderCanvas(const Canvas& pCanvas, RenderTarget& pTarget) {
    const float scale = Canvas::ScaleFactorFor(pTarget.Width(), pTarget.Height(), pCanvas.MatchWidthOrHeight());
    // Canvas space is y-up from the bottom-left; target pixels are y-down from the top-left.
    _canvasToTarget = Matrix2D{scale, 0, 0, -scale, 0, static_cast<float>(pTarget.Height())};
    Painter painter(_compositor.Cache(), pTarget.Width(), pTarget.Height());
    if (pCanvas.IsActiveAndEnabled()) {
        PaintObject(pCanvas.GetGameObject(), painter, pTarget);
    }
    _compositor.Render(painter.TakeCommands(), pTarget);
}

void UiRenderer::PaintObject(const GameObject& pObject, Painter& pPainter, RenderTarget& pTarget) {
    if (!pObject.ActiveSelf()) {
        return;
    }
    PainterStateSaver saver(pPainter);
    const RectTransform& transform = pObject.Transform();
    const Matrix2D toTarget = _canvasToTarget * transform.CanvasMatrix();

    const UiBlur* blur = pObject.GetComponent<UiBlur>();
    if (blur && blur->IsActiveAndEnabled()) {
        // What lies beneath must be on the target before it can be blurred.
        _compositor.Render(pPainter.TakeCommands(), pTarget);
        RectInt region = PixelBounds(toTarget, transform.GetRect());
        const RectInt clip = pPainter.ClipRect();
        const int x0 = std::max(region.x, clip.x);
        const int y0 = std::max(region.y, clip.y);
        const int x1 = std::min(region.XMax(), clip.XMax());
        const int y1 = std::min(region.YMax(), clip.YMax());
        region = {x0, y0, x1 - x0, y1 - y0};
        if (!region.IsEmpty()) {
            blur->Apply(pTarget, region);
        }
    }

    const Mask* mask = pObject.GetComponent<Mask>();
    const bool masking = mask && mask->IsActiveAndEnabled();
    for (const Graphic* graphic : pObject.GetComponents<Graphic>()) {
        if (!graphic->IsActiveAndEnabled() || (masking && !mask->ShowMaskGraphic() && graphic == mask->MaskImage())) {
            continue;
        }
        pPainter.SetTransform(toTarget);
        graphic->Paint(pPainter);
    }

    pPainter.SetTransform(toTarget);
    if (masking) {
        const Image* image = mask->MaskImage();
        if (image && image->IsActiveAndEnabled() && image->GetSprite()) {
            pPainter.ClipToSprite(*image->GetSprite(), image->FrameToLocal(), image->DrawColor());
        } else {
            pPainter.ClipToRect(transform.GetRect());
        }
    }
    const RectMask2D* rectMask = pObject.GetComponent<RectMask2D>();
    if (rectMask && rectMask->IsActiveAndEnabled()) {
        pPainter.ClipToRect(transform.GetRect());
    }
    for (size_t i = 0; i < pObject.ChildCount(); ++i) {
        PaintObject(*pObject.GetChild(i), pPainter, pTarget);
    }
}

}  // namespace engine
