#pragma once

#include <vector>

#include "engine/render/DrawCommand.h"
#include "engine/render/RenderTarget.h"

namespace engine {

// A slow float implementation of the compositor, for checking it: it starts from the
// straight-alpha texture bytes and the tint, keeps every value in float and rounds once at
// the end. Bilinear sampling is evaluated exactly at pixel centres, so it checks placements
// down to half a layer's size; smaller ones the compositor area filters (see SpriteSampler).
class ReferenceCompositor {
public:
    // Starts from the target's current pixels.
    explicit ReferenceCompositor(const RenderTarget& pBackdrop);

    void Render(const DrawList& pCommands);

    int Width() const { return _width; }
    int Height() const { return _height; }
    // Premultiplied RGBA in [0, 1] of one pixel.
    const float* At(int pX, int pY) const { return _pixels.data() + (static_cast<size_t>(pY) * _width + pX) * 4; }

    // The largest difference, in 1/255 steps, between this and a target's premultiplied bytes.
    int MaxDifference(const RenderTarget& pTarget) const;

private:
    void RenderCommand(const DrawCommand& pCommand);

    int _width;
    int _height;
    std::vector<float> _pixels;
};

}  // namespace engine
