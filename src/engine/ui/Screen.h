#pragma once

#include "engine/core/Math.h"

namespace engine {

// The size of the frame the app composes, in pixels. The window sets it when the frame is
// resized; tests set it to emulate a phone screen.
class Screen {
public:
    static constexpr int DEFAULT_WIDTH = 1080;
    static constexpr int DEFAULT_HEIGHT = 1920;

    static int Width() { return _width; }
    static int Height() { return _height; }
    // Ignored (with a warning) for a size that is not positive.
    static void SetSize(int pWidth, int pHeight);
    static void Reset() { SetSize(DEFAULT_WIDTH, DEFAULT_HEIGHT); }
    // The part of the screen no notch or rounded corner covers, in screen pixels (origin at
    // the bottom-left, y up). A desktop window has none of those: it is the whole screen.
    static Rect SafeArea() { return {0, 0, static_cast<float>(_width), static_cast<float>(_height)}; }

private:
    static inline int _width = DEFAULT_WIDTH;
    static inline int _height = DEFAULT_HEIGHT;
};

}  // namespace engine
