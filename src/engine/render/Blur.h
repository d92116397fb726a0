#pragma once

#include <array>
#include <cstdint>

#include "engine/render/Texture.h"

namespace engine {

// The UI blur: three box passes in each direction approximating a Gaussian whose standard
// deviation is the radius in pixels. Separable, sliding-window sums (the cost does not grow
// with the radius), computed on premultiplied colour so clear pixels lend no colour, and
// edges clamped (the border pixels repeat outwards). Radii above 100 blur as 100.
class Blur {
public:
    // The three box widths (odd) whose repeated application best matches the Gaussian.
    static std::array<int, 3> BoxWidths(double pRadius);

    // Straight-alpha picture in, straight-alpha picture out. Radius 0 copies.
    static Texture GaussianBlur(const Texture& pSource, int pRadius);

    // Premultiplied RGBA8 in and out (the compositor's form); pSource and pDestination may be
    // the same buffer. The radius may be fractional: blurring twice by r is blurring once by
    // r * sqrt(2).
    static void BlurPremultiplied(const uint8_t* pSource, uint8_t* pDestination, int pWidth, int pHeight,
                                  double pRadius);
};

}  // namespace engine
