/*
 * Draws a canvas subtree in two stages: it is recorded as a list of draw commands, then the
 * compositor draws that list into the target. The texture and PNG calls go through the same
 * Render, so view and background apply to them alike.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/Painter.h"
#include "engine/render/PngEncoder.h"

namespace engine {

Rect Camera::ViewFor(const GameObject& pRoot) const {
    if (_view) {
        return *_view;
    }
    const GameObject* top = &pRoot;
    while (top->Parent() != nullptr) {
        top = top->Parent();
    }
    // Only the size of the top rect is used, with the origin at 0,0, so a subtree keeps its place
    // in the whole canvas instead of filling the picture.
    return Rect{0, 0, top->Transform().GetRect().width, top->Transform().GetRect().height};
}

void Camera::Render(const GameObject& pRoot, RenderTarget& pTarget) const {
    pTarget.Clear(_backgroundColor);
    Painter painter(_compositor.Cache(), pTarget.Width(), pTarget.Height());
    CanvasRenderer::Record(pRoot, painter, CanvasRenderer::ViewToTarget(ViewFor(pRoot), pTarget.Width(), pTarget.Height()));
    _compositor.Render(painter.Commands(), pTarget);
}

Texture Camera::RenderToTexture(const GameObject& pRoot, int pWidth, int pHeight) const {
    RenderTarget target(pWidth, pHeight);
    Render(pRoot, target);
    return target.ToTexture();
}

Status Camera::RenderToPng(const GameObject& pRoot, int pWidth, int pHeight, const std::filesystem::path& pPath) const {
    // Rejected before a target of that size is created.
    if (pWidth <= 0 || pHeight <= 0) {
        return MakeError("cannot render a " + std::to_string(pWidth) + " x " + std::to_string(pHeight) + " picture to " +
                         pPath.string());
    }
    return PngEncoder::EncodeFile(pPath, RenderToTexture(pRoot, pWidth, pHeight));
}

}  // namespace engine
