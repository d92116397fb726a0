#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// A premultiplied RGBA8 picture the compositor draws into. Pixels are 32-bit words laid out
// as PremultipliedPixel describes, rows top to bottom.
class RenderTarget {
public:
    RenderTarget() = default;
    RenderTarget(int pWidth, int pHeight);

    int Width() const { return _width; }
    int Height() const { return _height; }
    RectInt Bounds() const { return RectInt{0, 0, _width, _height}; }
    void Resize(int pWidth, int pHeight);

    // Fills every pixel with a straight-alpha colour, premultiplied.
    void Clear(Color32 pColor = Color32{0, 0, 0, 0});
    // The same, only inside pRegion (clipped to the target).
    void Clear(Color32 pColor, RectInt pRegion);

    uint32_t* Row(int pY) { return _pixels.data() + static_cast<size_t>(pY) * _width; }
    const uint32_t* Row(int pY) const { return _pixels.data() + static_cast<size_t>(pY) * _width; }
    const std::vector<uint32_t>& Pixels() const { return _pixels; }
    std::vector<uint32_t>& MutablePixels() { return _pixels; }

    // The premultiplied bytes of one pixel; transparent outside the target.
    Color32 PremultipliedAt(int pX, int pY) const;
    // The straight-alpha colour of one pixel, as a read-back texture would hold it.
    Color32 StraightAt(int pX, int pY) const;

    // The picture as a straight-alpha texture (colour = premultiplied * 255 / alpha, rounded).
    Texture ToTexture() const;

    static Color32 Unpremultiply(uint32_t pPixel);
    static uint32_t Premultiply(Color32 pColor);

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint32_t> _pixels;
};

}  // namespace engine
