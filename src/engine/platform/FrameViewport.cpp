/*
 * Fits the frame into the window once, in the constructor, and then converts points, motions and
 * rectangles with the stored result. Conversions pass through drawable pixels: the pixel ratio
 * leads from window points to them, and the destination rectangle from there to frame pixels.
 */
#include "engine/platform/FrameViewport.h"

#include <algorithm>
#include <cmath>

namespace engine {

FrameViewport::FrameViewport(PixelSize pWindow, PixelSize pDrawable, PixelSize pFrame)
    : _window(pWindow), _drawable(pDrawable), _frame(pFrame) {
    if (_window.width > 0 && _window.height > 0) {
        _pixelRatio = {static_cast<float>(_drawable.width) / _window.width,
                       static_cast<float>(_drawable.height) / _window.height};
    }
    // With no usable frame or drawable there is no scale to compute, and dividing by a zero side
    // must be avoided, so the destination is the whole drawable.
    if (_frame.width <= 0 || _frame.height <= 0 || _drawable.width <= 0 || _drawable.height <= 0) {
        _destination = {0, 0, std::max(0, _drawable.width), std::max(0, _drawable.height)};
        return;
    }
    // The smaller ratio lets both sides fit. A 1080x2340 frame in a 1920x1080 drawable scales by
    // about 0.46 to 498x1080 and starts at x = (1920 - 498) / 2 = 711.
    const double scale = std::min(static_cast<double>(_drawable.width) / _frame.width,
                                  static_cast<double>(_drawable.height) / _frame.height);
    const int width = std::clamp(static_cast<int>(std::lround(_frame.width * scale)), 1, _drawable.width);
    const int height = std::clamp(static_cast<int>(std::lround(_frame.height * scale)), 1, _drawable.height);
    _destination = {(_drawable.width - width) / 2, (_drawable.height - height) / 2, width, height};
}

Vector2 FrameViewport::WindowToFrame(Vector2 pWindowPoint) const {
    if (_destination.IsEmpty()) {
        return pWindowPoint;
    }
    const float drawableX = pWindowPoint.x * _pixelRatio.x;
    const float drawableY = pWindowPoint.y * _pixelRatio.y;
    // In that example, at pixel ratio 1, window x 960 gives (960 - 711) * 1080 / 498 = 540, the
    // middle of the frame.
    return {(drawableX - _destination.x) * _frame.width / _destination.width,
            (drawableY - _destination.y) * _frame.height / _destination.height};
}

Vector2 FrameViewport::WindowDeltaToFrame(Vector2 pDelta) const {
    if (_destination.IsEmpty()) {
        return pDelta;
    }
    // A motion has no position, so the destination's offset is left out.
    return {pDelta.x * _pixelRatio.x * _frame.width / _destination.width,
            pDelta.y * _pixelRatio.y * _frame.height / _destination.height};
}

Vector2 FrameViewport::NormalizedToFrame(Vector2 pNormalized) const {
    return WindowToFrame({pNormalized.x * _window.width, pNormalized.y * _window.height});
}

Vector2 FrameViewport::FrameToWindow(Vector2 pFramePoint) const {
    // The frame's sides are divisors here, so an empty frame must be caught as well.
    if (_destination.IsEmpty() || _frame.width <= 0 || _frame.height <= 0) {
        return pFramePoint;
    }
    const float drawableX = _destination.x + pFramePoint.x * _destination.width / _frame.width;
    const float drawableY = _destination.y + pFramePoint.y * _destination.height / _frame.height;
    return {drawableX / _pixelRatio.x, drawableY / _pixelRatio.y};
}

RectInt FrameViewport::FrameRectToWindow(const Rect& pFrameRect) const {
    const Vector2 topLeft = FrameToWindow(pFrameRect.Min());
    const Vector2 bottomRight = FrameToWindow(pFrameRect.Max());
    // Edges at 10.2 and 20.1 become 10 and 21, a width of 11.
    const int left = static_cast<int>(std::floor(std::min(topLeft.x, bottomRight.x)));
    const int top = static_cast<int>(std::floor(std::min(topLeft.y, bottomRight.y)));
    const int right = static_cast<int>(std::ceil(std::max(topLeft.x, bottomRight.x)));
    const int bottom = static_cast<int>(std::ceil(std::max(topLeft.y, bottomRight.y)));
    return {left, top, std::max(1, right - left), std::max(1, bottom - top)};
}

}  // namespace engine
