#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/Compositor.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderTarget.h"

namespace engine {

class Canvas;
class GameObject;

// Draws the active root canvases into a render target the size of the screen: every graphic
// in hierarchy order, clipped by rect masks and masks above it, a UI blur blurring what was
// drawn before it. A frame in which nothing changed composites nothing.
class UiRenderer {
public:
    // pThreadCount 0 means one thread per core.
    explicit UiRenderer(int pThreadCount = 0);

    // Renders into pTarget, resized to the screen. False (and the target untouched) when
    // nothing changed since the last render into a target of this size, unless pForce.
    bool Render(RenderTarget& pTarget, bool pForce = false);
    // Renders one canvas over what pTarget holds, with pTarget's size taken as the screen.
    void RenderCanvas(const Canvas& pCanvas, RenderTarget& pTarget);

    Compositor& GetCompositor() { return _compositor; }
    uint64_t CompositedFrames() const { return _compositedFrames; }
    Color32 ClearColor() const { return _clearColor; }
    void SetClearColor(Color32 pColor) { _clearColor = pColor; }

private:
    void PaintObject(const GameObject& pObject, Painter& pPainter, RenderTarget& pTarget);

    Compositor _compositor;
    Matrix2D _canvasToTarget;
    Color32 _clearColor{0xFA, 0xF6, 0xF1, 0xFF};
    uint64_t _renderedVersion = 0;
    int _renderedWidth = 0;
    int _renderedHeight = 0;
    uint64_t _compositedFrames = 0;
};

}  // namespace engine
