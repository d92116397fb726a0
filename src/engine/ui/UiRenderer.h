#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Compositor.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderTarget.h"

namespace engine {

class Canvas;
class GameObject;

// Draws the active root canvases, then the focus ring and the immediate overlay, into a render target the size
// of the screen: every graphic
// in hierarchy order, clipped by rect masks and masks above it, a UI blur blurring what was
// drawn before it. A frame in which nothing changed composites nothing; a frame in which a few
// draws changed redraws only the rectangle those draws cover, before and after the change.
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
    // The target pixels the last composited frame redrew (the whole target for a full redraw).
    RectInt LastRedrawn() const { return _lastRedrawn; }
    // The separate rectangles the last composited frame redrew; their union is LastRedrawn.
    const std::vector<RectInt>& LastRedrawnRegions() const { return _lastRedrawnRegions; }
    Color32 ClearColor() const { return _clearColor; }
    void SetClearColor(Color32 pColor) { _clearColor = pColor; }

private:
    // The draws of a frame up to a blur, and the blur that follows them (none for the last).
    struct Pass {
        DrawList commands;
        const class UiBlur* blur = nullptr;
        RectInt blurRegion;
    };

    void RecordCanvas(const Canvas& pCanvas, int pWidth, int pHeight);
    // The focus ring and the immediate overlay, over every canvas.
    void RecordOverlay(int pWidth, int pHeight);
    void ExecutePasses(RenderTarget& pTarget);
    // The pixels that differ between the last frame's passes and this one's; false when only
    // a full redraw is safe.
    bool ChangedRegion(const std::vector<Pass>& pBefore, const std::vector<Pass>& pAfter,
                       std::vector<RectInt>& pRegions) const;

    Compositor _compositor;
    Matrix2D _canvasToTarget;
    std::vector<Pass> _passes;
    std::vector<Pass> _renderedPasses;
    RectInt _lastRedrawn;
    std::vector<RectInt> _lastRedrawnRegions;
    Color32 _clearColor{0xFA, 0xF6, 0xF1, 0xFF};
    uint64_t _renderedVersion = 0;
    int _renderedWidth = 0;
    int _renderedHeight = 0;
    uint64_t _compositedFrames = 0;
};

}  // namespace engine
