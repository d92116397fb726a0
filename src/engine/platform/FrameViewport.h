#pragma once

#include "engine/core/Math.h"
#include "engine/platform/Display.h"

namespace engine {

// Where the app's frame sits inside the window and how desktop coordinates map onto frame
// pixels. The frame is scaled to fit, aspect kept, centred, with bars on the spare sides:
// an emulated phone screen in a window of another shape is letterboxed, never stretched.
class FrameViewport {
public:
    FrameViewport() = default;
    // pWindow is in desktop points (what mouse events use), pDrawable in the window's real
    // pixels (larger on a HiDPI desktop), pFrame in the app's pixels.
    FrameViewport(PixelSize pWindow, PixelSize pDrawable, PixelSize pFrame);

    PixelSize Window() const { return _window; }
    PixelSize Drawable() const { return _drawable; }
    PixelSize Frame() const { return _frame; }
    // The frame's rectangle in drawable pixels (y down).
    RectInt Destination() const { return _destination; }

    // A point in window points to frame pixels. Points outside the frame map outside it.
    Vector2 WindowToFrame(Vector2 pWindowPoint) const;
    // A motion in window points to frame pixels.
    Vector2 WindowDeltaToFrame(Vector2 pDelta) const;
    // A point given as fractions of the window (0..1, as touch devices report) to frame pixels.
    Vector2 NormalizedToFrame(Vector2 pNormalized) const;
    // The inverse of WindowToFrame, for placing the IME window and for tests.
    Vector2 FrameToWindow(Vector2 pFramePoint) const;
    // A rectangle of frame pixels (y down) as the window points that cover it: edges rounded
    // outwards, at least one point on each side.
    RectInt FrameRectToWindow(const Rect& pFrameRect) const;

private:
    PixelSize _window;
    PixelSize _drawable;
    PixelSize _frame;
    RectInt _destination;
    // Drawable pixels per window point, on each axis.
    Vector2 _pixelRatio{1, 1};
};

}  // namespace engine
