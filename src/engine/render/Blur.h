#pragma once

#include <array>
#include <cstdint>
#include <functional>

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

    // The premultiplied blur as a stream of rows, for callers that make the source rows on
    // the fly and use the blurred rows at once. pSource(y, row) writes source row y
    // (pWidth * 4 bytes); pSink(y, row) takes blurred row y. Both go top to bottom, each row
    // once. A blurred row comes only after every source row it depends on was asked for, so a
    // caller blurring in place may overwrite its rows up to y once it has row y.
    using RowSource = std::function<void(int pY, uint8_t* pRow)>;
    using RowSink = std::function<void(int pY, const uint8_t* pRow)>;
    static void BlurRows(int pWidth, int pHeight, double pRadius, const RowSource& pSource, const RowSink& pSink);
};

}  // namespace engine
