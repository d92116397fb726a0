#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/BlendModes.h"
#include "engine/render/DrawCommand.h"
#include "engine/render/Sprite.h"
#include "engine/render/TintCache.h"

namespace engine {

// Records draws into a list for the compositor to execute. Coordinates are target pixels,
// y-down, through the current transform. State (transform, clip rectangle, clip mask,
// opacity) lives on a stack: Save() pushes a copy, Restore() returns to it.
class Painter {
public:
    Painter(TintCache& pCache, int pTargetWidth, int pTargetHeight);

    void Save();
    void Restore();
    int SaveDepth() const { return static_cast<int>(_stack.size()) - 1; }

    const Matrix2D& Transform() const { return State().transform; }
    void SetTransform(const Matrix2D& pTransform) { State().transform = pTransform; }
    // Applies pTransform before the current transform (local coordinates go through it first).
    void Concat(const Matrix2D& pTransform) { State().transform = State().transform * pTransform; }

    RectInt ClipRect() const { return State().clip; }
    // Narrows the clip to a rectangle in current coordinates; a rotated rectangle clips to its
    // bounding box (use a clip mask for an exact shape).
    void ClipToRect(const Rect& pRect);
    // Narrows drawing to the alpha of a sprite drawn at pDest (the untrimmed frame, current
    // coordinates), tint alpha included.
    void ClipToSprite(const Sprite& pSprite, const Rect& pDest, Color pTint = Color::White());
    void ClipToSprite(const Sprite& pSprite, const Matrix2D& pFrameToLocal, Color pTint = Color::White());
    const ClipMaskPtr& Mask() const { return State().mask; }

    float Opacity() const { return State().opacity; }
    void MultiplyOpacity(float pOpacity) { State().opacity *= Clamp01(pOpacity); }

    // Draws a sprite whose untrimmed frame fills pDest in current coordinates; a trimmed
    // sprite's pixels land at their offset inside that frame.
    void Draw(const Sprite& pSprite, const Rect& pDest, Color pTint = Color::White(),
              BlendMode pBlend = BlendMode::Normal);
    // Draws a sprite whose untrimmed frame, in its own pixels (y-down), is mapped by
    // pFrameToLocal into current coordinates.
    void Draw(const Sprite& pSprite, const Matrix2D& pFrameToLocal, Color pTint = Color::White(),
              BlendMode pBlend = BlendMode::Normal);

    // Fills a rectangle of current coordinates with a colour, edges kept hard when scaled.
    void FillRect(const Rect& pRect, Color pColor, BlendMode pBlend = BlendMode::Normal);

    const DrawList& Commands() const { return _commands; }
    DrawList TakeCommands();
    int TargetWidth() const { return _width; }
    int TargetHeight() const { return _height; }

    // The frame-to-local transform that stretches a sprite's frame over a rectangle.
    static Matrix2D FrameToRect(const Sprite& pSprite, const Rect& pDest);

private:
    struct PainterState {
        Matrix2D transform;
        RectInt clip;
        ClipMaskPtr mask;
        float opacity = 1;
    };

    PainterState& State() { return _stack.back(); }
    const PainterState& State() const { return _stack.back(); }
    Matrix2D SpriteToTarget(const Sprite& pSprite, const Matrix2D& pFrameToLocal) const;
    void Record(const Sprite& pSprite, const Matrix2D& pFrameToLocal, Color pTint, BlendMode pBlend, bool pPadEdges);

    TintCache& _cache;
    int _width;
    int _height;
    std::vector<PainterState> _stack;
    DrawList _commands;
};

// Saves the painter's state for the life of a scope.
class PainterStateSaver {
public:
    explicit PainterStateSaver(Painter& pPainter) : _painter(pPainter) { _painter.Save(); }
    ~PainterStateSaver() { _painter.Restore(); }
    PainterStateSaver(const PainterStateSaver&) = delete;
    PainterStateSaver& operator=(const PainterStateSaver&) = delete;

private:
    Painter& _painter;
};

}  // namespace engine
