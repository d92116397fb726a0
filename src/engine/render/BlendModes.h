#pragma once

#include <cstdint>

namespace engine {

// How a layer's colour combines with what is already drawn. Every mode is separable and
// composites the blended colour source-over, so a layer's alpha still fades it out.
enum class BlendMode : uint8_t {
    Normal,
    Multiply,
    Screen,
    Overlay,
    SoftLight,
    LinearLight,
};

const char* BlendModeName(BlendMode pMode);

// Pixels inside the compositor are premultiplied RGBA8 held as one 32-bit word whose bytes in
// memory are R, G, B, A (so alpha is the top byte on a little-endian machine).
namespace PremultipliedPixel {
constexpr uint32_t Pack(uint8_t pR, uint8_t pG, uint8_t pB, uint8_t pA) {
    return uint32_t(pR) | (uint32_t(pG) << 8) | (uint32_t(pB) << 16) | (uint32_t(pA) << 24);
}
constexpr uint8_t Channel(uint32_t pPixel, int pIndex) { return uint8_t(pPixel >> (8 * pIndex)); }
constexpr uint8_t Alpha(uint32_t pPixel) { return uint8_t(pPixel >> 24); }
}  // namespace PremultipliedPixel

// round(pValue / 255) for 0 <= pValue <= 255 * 255.
constexpr uint32_t DivideBy255(uint32_t pValue) {
    const uint32_t t = pValue + 128;
    return (t + (t >> 8)) >> 8;
}

namespace BlendModes {

// Composites pCount source pixels over the backdrop row in place. Each source pixel is first
// scaled by its coverage: pCoverage[i] when given, otherwise pOpacity for all.
void BlendRow(BlendMode pMode, uint32_t* pBackdrop, const uint32_t* pSource, int pCount,
              const uint8_t* pCoverage, uint8_t pOpacity);

// The same row loop without the vector code, kept so both paths can be checked alike.
void BlendRowScalar(BlendMode pMode, uint32_t* pBackdrop, const uint32_t* pSource, int pCount,
                    const uint8_t* pCoverage, uint8_t pOpacity);

// Normal blending of straight-colour source pixels (PixelForm::Straight) over the premultiplied
// backdrop row. Each colour channel is one rounding of Cs * as + Cb * (255 - as), with as the
// source alpha scaled by its coverage as in BlendRow.
void OverStraightRow(uint32_t* pBackdrop, const uint32_t* pSource, int pCount, const uint8_t* pCoverage,
                     uint8_t pOpacity);
void OverStraightRowScalar(uint32_t* pBackdrop, const uint32_t* pSource, int pCount, const uint8_t* pCoverage,
                           uint8_t pOpacity);

// The blend function B(Cb, Cs) on straight colour channels in [0, 1].
float ReferenceChannel(BlendMode pMode, float pBackdrop, float pSource);

// Float reference of one composite step on premultiplied RGBA in [0, 1]: the blended colour
// placed source-over the backdrop. pBackdrop is updated in place.
void ReferenceComposite(BlendMode pMode, const float pSource[4], float pBackdrop[4]);

}  // namespace BlendModes

}  // namespace engine
