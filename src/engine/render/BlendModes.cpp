/*
 * Composites a row of 32-bit pixels onto a premultiplied backdrop row in place, weighted per pixel
 * by a coverage byte or by one opacity for the whole row. BlendRow and OverStraightRow are the
 * dispatchers: they pick an AVX2, SSE2 or scalar routine by mode, build target and CPU. Normal,
 * multiply, screen and overlay work on integers, while soft light and linear light go through
 * straight colour in floats. Scalar and vector routines have to stay in step operation for
 * operation, since some vector rows hand their last one to three pixels to the scalar loop.
 * ReferenceChannel and ReferenceComposite work out the same blends in unrounded floating point,
 * apart from the row code.
 */
#include "engine/render/BlendModes.h"

#include "engine/render/BlendModesSimd.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
// When this is not defined, the whole vector section drops out and BlendRow goes straight to
// BlendRowScalar.
#define FIGURIO_BLEND_SSE2 1
#endif
#if defined(__x86_64__) && defined(__GNUC__)
// This only says that the AVX2 routines can be called in this build; whether the CPU has the
// instructions is asked at run time through Simd::HasAvx2. SSE2 is part of x86-64, so the AVX2
// branches nested in the SSE2 blocks are compiled too.
#define FIGURIO_BLEND_AVX2 1
#endif

namespace engine {

// The switch has no default, so a compiler can warn when a mode is added without a name. The
// return after it serves values outside the enumeration.
const char* BlendModeName(BlendMode pMode) {
    switch (pMode) {
        case BlendMode::Normal: return "normal";
        case BlendMode::Multiply: return "multiply";
        case BlendMode::Screen: return "screen";
        case BlendMode::Overlay: return "overlay";
        case BlendMode::SoftLight: return "soft light";
        case BlendMode::LinearLight: return "linear light";
    }
    return "unknown";
}

namespace BlendModes {
namespace {

// The float paths multiply by this constant instead of dividing by 255. Scalar and vector code
// must share it, because a division could round differently in the last bit.
constexpr float INV_255 = 1.0f / 255.0f;

// Scales alpha along with the colours, so a premultiplied pixel stays premultiplied. At coverage
// 128, 0x80402010 becomes 0x40201008: the alpha, for one, is 128 * 128 / 255 = 64.25, rounded to
// 64.
inline uint32_t ScalePixel(uint32_t pPixel, uint32_t pCoverage) {
    uint32_t out = 0;
    for (int channel = 0; channel < 4; ++channel) {
        out |= DivideBy255(((pPixel >> (8 * channel)) & 0xFF) * pCoverage) << (8 * channel);
    }
    return out;
}

// Source-over on premultiplied pixels. With s = 64, source alpha 128 and b = 200, the backdrop
// part is 200 * 127 / 255, rounded to 100, and the result is 164. The sum fits a byte only while s
// is not above the source alpha; otherwise it would carry into the next channel.
inline uint32_t OverPixel(uint32_t pSource, uint32_t pBackdrop) {
    const uint32_t inverse = 255 - PremultipliedPixel::Alpha(pSource);
    uint32_t out = 0;
    for (int channel = 0; channel < 4; ++channel) {
        const uint32_t s = (pSource >> (8 * channel)) & 0xFF;
        const uint32_t b = (pBackdrop >> (8 * channel)) & 0xFF;
        out |= (s + DivideBy255(b * inverse)) << (8 * channel);
    }
    return out;
}

// Straight-colour blend functions; the scalar and vector paths perform the same float
// operations in the same order so that either gives the same bytes.
inline float SoftLightDarkening(float pBackdrop) {
    // The two pieces meet at 0.25, where the polynomial gives ((4 - 12) * 0.25 + 4) * 0.25 = 0.5,
    // the same as the square root, so there is no step in the tones.
    return pBackdrop <= 0.25f ? ((16.0f * pBackdrop - 12.0f) * pBackdrop + 4.0f) * pBackdrop
                              : std::sqrt(pBackdrop);
}

// B(cb, cs) for one channel, with cb the backdrop and cs the source, both straight colours from 0
// to 1. BlendPs repeats each expression with the same grouping, so a change here has to be made
// there as well.
inline float BlendScalar(BlendMode pMode, float cb, float cs) {
    switch (pMode) {
        case BlendMode::Normal: return cs;
        case BlendMode::Multiply: return cs * cb;
        case BlendMode::Screen: return cb + cs - cs * cb;
        case BlendMode::Overlay: {
            const float doubled = cb + cb;
            // Multiplies by the doubled backdrop up to one half and screens with it above. Both
            // halves give cs at cb = 0.5. For cb = 0.75 and cs = 0.5 the second gives 0.5 + 0.5 -
            // 0.25 = 0.75.
            return cb <= 0.5f ? cs * doubled : cs + (doubled - 1.0f) - cs * (doubled - 1.0f);
        }
        case BlendMode::SoftLight: {
            const float doubled = cs + cs;
            // A source of 0.5 leaves the backdrop as it is, since 1 - doubled is then 0. Darker
            // sources pull it down and lighter ones push it up: cs = 0.75 over cb = 0.25 gives
            // 0.25 + 0.5 * (0.5 - 0.25) = 0.375.
            return cs <= 0.5f ? cb - (1.0f - doubled) * cb * (1.0f - cb)
                              : cb + (doubled - 1.0f) * (SoftLightDarkening(cb) - cb);
        }
        case BlendMode::LinearLight: {
            // The sum runs from -1 to 2 for inputs from 0 to 1, hence the clamp. A source of 0.5
            // is neutral here too.
            const float sum = cb + (cs + cs) - 1.0f;
            return std::min(std::max(sum, 0.0f), 1.0f);
        }
    }
    // Reached only by a value outside the enumeration, which then blends as normal.
    return cs;
}

// Computes s * (1 - ab) + b * (1 - as) + as * ab * B on a 0 to 255 scale, leaving premultiplied
// form only to evaluate B. Coverage goes into the source as a float, without a rounding to bytes
// first. Linear light with s = 64, as = 128 over an opaque b = 100 has cs = 0.5, so B is cb and
// the sum is 49.8 + 50.2 = 100: the backdrop is kept.
inline uint32_t SeparablePixelScalar(BlendMode pMode, uint32_t pSource, uint32_t pBackdrop, float pCoverage) {
    float s[4];
    float b[4];
    for (int channel = 0; channel < 4; ++channel) {
        s[channel] = float((pSource >> (8 * channel)) & 0xFF) * pCoverage;
        b[channel] = float((pBackdrop >> (8 * channel)) & 0xFF);
    }
    const float as = s[3];
    const float ab = b[3];
    // Under IEEE arithmetic a zero alpha makes the reciprocal infinite. The tests on as and ab
    // below choose 0 in that case, so the infinity does not reach the result.
    const float inverseAs = 1.0f / as;
    const float inverseAb = 1.0f / ab;
    const float keepSource = 1.0f - ab * INV_255;
    const float keepBackdrop = 1.0f - as * INV_255;
    const float both = as * (ab * INV_255);
    int out[4];
    for (int channel = 0; channel < 4; ++channel) {
        // A blend value of 1 in the alpha channel turns the shared formula into as + ab - as * ab,
        // the ordinary source-over alpha, whatever the mode.
        float blended = 1.0f;
        if (channel < 3) {
            // The product with the rounded reciprocal can land slightly above 1, and the blend
            // functions expect at most 1.
            const float cs = as > 0.0f ? std::min(s[channel] * inverseAs, 1.0f) : 0.0f;
            const float cb = ab > 0.0f ? std::min(b[channel] * inverseAb, 1.0f) : 0.0f;
            blended = BlendScalar(pMode, cb, cs);
        }
        const float value = (s[channel] * keepSource + b[channel] * keepBackdrop) + both * blended;
        // With the default rounding mode nearbyint sends ties to the even number, as
        // _mm_cvtps_epi32 does in the vector path. std::round would send them away from zero and
        // the bytes could differ.
        out[channel] = std::clamp(static_cast<int>(std::nearbyint(value)), 0, 255);
    }
    uint32_t packed = uint32_t(out[3]) << 24;
    for (int channel = 0; channel < 3; ++channel) {
        // Each channel was rounded on its own; capping the colours at the rounded alpha keeps the
        // stored pixel validly premultiplied.
        packed |= uint32_t(std::min(out[channel], out[3])) << (8 * channel);
    }
    return packed;
}

// A coverage array replaces the opacity rather than combining with it: pOpacity is read only when
// pCoverage is null. The same holds for the other row functions here.
void NormalRowScalar(uint32_t* pBackdrop, const uint32_t* pSource, int pCount, const uint8_t* pCoverage,
                     uint8_t pOpacity) {
    for (int i = 0; i < pCount; ++i) {
        const uint32_t coverage = pCoverage ? pCoverage[i] : pOpacity;
        uint32_t source = pSource[i];
        if (coverage != 255) {
            source = ScalePixel(source, coverage);
        }
        const uint32_t alpha = PremultipliedPixel::Alpha(source);
        // Tested after scaling, because a faint pixel can vanish there: alpha 1 at coverage 127
        // rounds to 0. The backdrop bytes then stay exactly as they were.
        if (alpha == 0) {
            continue;
        }
        pBackdrop[i] = alpha == 255 ? source : OverPixel(source, pBackdrop[i]);
    }
}

// The source colours are straight, and pAlpha already includes coverage, so the source's own alpha
// byte is not read. Premultiplying and compositing share a single rounding: s = 200, alpha 128
// over b = 50 gives (25600 + 6350) / 255 = 125.3, stored as 125.
inline uint32_t OverStraightPixel(uint32_t pSource, uint32_t pBackdrop, uint32_t pAlpha) {
    const uint32_t inverse = 255 - pAlpha;
    uint32_t out = (pAlpha + DivideBy255(PremultipliedPixel::Alpha(pBackdrop) * inverse)) << 24;
    for (int channel = 0; channel < 3; ++channel) {
        const uint32_t s = (pSource >> (8 * channel)) & 0xFF;
        const uint32_t b = (pBackdrop >> (8 * channel)) & 0xFF;
        out |= DivideBy255(s * pAlpha + b * inverse) << (8 * channel);
    }
    return out;
}

// Multiply, screen and overlay need no division on premultiplied values: with the blend term
// T = as * ab * B(Cb, Cs) written in premultiplied channels, each result is one rounding of
// an integer below 255 * 255. The alpha channel follows the same formula.
inline uint32_t IntegerModeChannel(BlendMode pMode, uint32_t s, uint32_t b, uint32_t as, uint32_t ab) {
    // Needs s <= as and b <= ab, as in any valid premultiplied pixel. For multiply, s = 64, as =
    // 128 over an opaque b = 100 gives (0 + 12700 + 6400) / 255 = 74.9, stored as 75.
    switch (pMode) {
        case BlendMode::Multiply: return DivideBy255(s * (255 - ab) + b * (255 - as) + s * b);
        // Screen needs no alphas: the parts kept from source and backdrop cancel against the blend
        // term, leaving s + b - s * b / 255.
        case BlendMode::Screen: return s + b - DivideBy255(s * b);
        case BlendMode::Overlay: {
            // 2 * b <= ab asks whether cb <= 0.5 without dividing. The unsigned differences would
            // wrap if a colour exceeded its alpha. With s = 64, as = 128, b = 200, ab = 255 the
            // light term is 32640 - 7040 = 25600; adding 200 * 127 and dividing by 255 gives 200.
            // In the alpha channel b equals ab, so the term comes to as * ab.
            const uint32_t term = 2 * b <= ab ? 2 * s * b : as * ab - 2 * (ab - b) * (as - s);
            return DivideBy255(s * (255 - ab) + b * (255 - as) + term);
        }
        default: break;
    }
    assert(false && "not an integer blend mode");
    return b;
}

// Must list exactly the modes IntegerModeChannel handles, because BlendRowScalar routes by it and
// any other mode would run into the assertion there.
constexpr bool IsIntegerMode(BlendMode pMode) {
    return pMode == BlendMode::Multiply || pMode == BlendMode::Screen || pMode == BlendMode::Overlay;
}

// Coverage is rounded into the source bytes before blending. IntegerRowSse2 does the same, and it
// leaves its last pixels to this loop, so the order of the roundings matters.
void IntegerRowScalar(BlendMode pMode, uint32_t* pBackdrop, const uint32_t* pSource, int pCount,
                      const uint8_t* pCoverage, uint8_t pOpacity) {
    for (int i = 0; i < pCount; ++i) {
        const uint32_t coverage = pCoverage ? pCoverage[i] : pOpacity;
        uint32_t source = pSource[i];
        if (coverage != 255) {
            source = ScalePixel(source, coverage);
        }
        const uint32_t as = PremultipliedPixel::Alpha(source);
        if (as == 0) {
            continue;
        }
        // Read once up front, because every channel needs the backdrop's original alpha.
        const uint32_t backdrop = pBackdrop[i];
        const uint32_t ab = PremultipliedPixel::Alpha(backdrop);
        uint32_t out = 0;
        for (int channel = 0; channel < 4; ++channel) {
            const uint32_t sc = (source >> (8 * channel)) & 0xFF;
            const uint32_t bc = (backdrop >> (8 * channel)) & 0xFF;
            out |= IntegerModeChannel(pMode, sc, bc, as, ab) << (8 * channel);
        }
        pBackdrop[i] = out;
    }
}

void SeparableRowScalar(BlendMode pMode, uint32_t* pBackdrop, const uint32_t* pSource, int pCount,
                        const uint8_t* pCoverage, uint8_t pOpacity) {
    for (int i = 0; i < pCount; ++i) {
        const uint32_t coverage = pCoverage ? pCoverage[i] : pOpacity;
        // Besides leaving undrawn pixels untouched, this guarantees that as is above zero in
        // SeparablePixelScalar; the backdrop's alpha may still be zero there.
        if (coverage == 0 || PremultipliedPixel::Alpha(pSource[i]) == 0) {
            continue;
        }
        pBackdrop[i] = SeparablePixelScalar(pMode, pSource[i], pBackdrop[i], float(coverage) * INV_255);
    }
}

#if FIGURIO_BLEND_SSE2

// Rounded division by 255 in 16-bit lanes treated as unsigned, for values up to 255 * 255 = 65025.
// The largest intermediate is 65153 + 254 = 65407, so nothing overflows. For 25400, t is 25528,
// and (25528 + 99) >> 8 gives 100.
inline __m128i DivideBy255Epi16(__m128i pValue) {
    const __m128i t = _mm_add_epi16(pValue, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Each pixel's alpha repeated over its four 16-bit channel lanes (two pixels per register).
inline __m128i BroadcastAlphaEpi16(__m128i pPixels16) {
    // Selector 0xFF picks lane 3 four times. Alpha is the top byte of a pixel, so after unpacking
    // it sits in lane 3 of each half.
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pPixels16, 0xFF), 0xFF);
}

// The coverage bytes of four pixels, each repeated over its pixel's four 16-bit channel lanes:
// pixels 0 and 1 in pLow, 2 and 3 in pHigh. False when all four are zero.
__attribute__((always_inline)) inline bool CoverageEpi16(const uint8_t* pCoverage, __m128i& pLow, __m128i& pHigh) {
    uint32_t four;
    // The copy allows an address of any alignment and avoids reading bytes through a uint32_t
    // pointer.
    __builtin_memcpy(&four, pCoverage, 4);
    if (four == 0) {
        return false;
    }
    __m128i c = _mm_cvtsi32_si128(static_cast<int>(four));
    // Doubling bytes and then pairs turns c0 c1 c2 c3 into four copies of each in order;
    // interleaving with zero then widens them to 16 bits.
    c = _mm_unpacklo_epi8(c, c);
    c = _mm_unpacklo_epi16(c, c);
    pLow = _mm_unpacklo_epi8(c, _mm_setzero_si128());
    pHigh = _mm_unpackhi_epi8(c, _mm_setzero_si128());
    return true;
}

// pLow and pHigh (four pixels unpacked) times their coverage, rounded: pCoverage's bytes, or
// pUniform for all when it is null. False when all four coverages are zero.
__attribute__((always_inline)) inline bool ScaleByCoverage(const uint8_t* pCoverage, __m128i pUniform, __m128i& pLow,
                                                           __m128i& pHigh) {
    __m128i coverageLow = pUniform;
    __m128i coverageHigh = pUniform;
    // On false the pixels are left unscaled, so the caller has to skip the block. A uniform
    // coverage of zero is not caught here: it scales everything to zero and the caller's alpha
    // test ends the block.
    if (pCoverage != nullptr && !CoverageEpi16(pCoverage, coverageLow, coverageHigh)) {
        return false;
    }
    pLow = DivideBy255Epi16(_mm_mullo_epi16(pLow, coverageLow));
    pHigh = DivideBy255Epi16(_mm_mullo_epi16(pHigh, coverageHigh));
    return true;
}

}  // namespace

// Four pixels at a time with unaligned loads and stores, so rows may start at any pixel. A
// transparent pixel in a mixed block is computed rather than skipped; with valid premultiplied
// input its colours are zero too, and the formula returns the backdrop unchanged.
void Simd::NormalRowSse2(uint32_t* pBackdrop, const uint32_t* pSource, int pCount, const uint8_t* pCoverage,
                         uint8_t pOpacity) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i all255 = _mm_set1_epi16(255);
    const bool uniform = pCoverage == nullptr;
    const __m128i uniformCoverage = _mm_set1_epi16(pOpacity);
    int i = 0;
    for (; i + 4 <= pCount; i += 4) {
        __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pSource + i));
        const bool scaled = !uniform || pOpacity != 255;
        __m128i sourceLow = _mm_unpacklo_epi8(source, zero);
        __m128i sourceHigh = _mm_unpackhi_epi8(source, zero);
        if (scaled) {
            if (!ScaleByCoverage(uniform ? nullptr : pCoverage + i, uniformCoverage, sourceLow, sourceHigh)) {
                continue;
            }
            source = _mm_packus_epi16(sourceLow, sourceHigh);
        }
        const __m128i alpha = _mm_srli_epi32(source, 24);
        // The mask has one bit per byte, so 0xFFFF means that all four pixels matched.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == 0xFFFF) {
            continue;
        }
        // Four opaque pixels replace the backdrop without loading it.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pBackdrop + i), source);
            continue;
        }
        const __m128i backdrop = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pBackdrop + i));
        const __m128i inverseLow = _mm_sub_epi16(all255, BroadcastAlphaEpi16(sourceLow));
        const __m128i inverseHigh = _mm_sub_epi16(all255, BroadcastAlphaEpi16(sourceHigh));
        // sourceLow and sourceHigh already carry the coverage, because ScaleByCoverage writes back
        // through its references.
        const __m128i low = _mm_add_epi16(
            sourceLow, DivideBy255Epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(backdrop, zero), inverseLow)));
        const __m128i high = _mm_add_epi16(
            sourceHigh, DivideBy255Epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(backdrop, zero), inverseHigh)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pBackdrop + i), _mm_packus_epi16(low, high));
    }
    // The last one to three pixels. A null coverage pointer must stay null rather than be offset,
    // as null is what selects the opacity.
    if (i < pCount) {
        NormalRowScalar(pBackdrop + i, pSource + i, pCount - i, pCoverage ? pCoverage + i : nullptr, pOpacity);
    }
}

// Vector form of OverStraightRowScalar. Coverage scales only the broadcast alphas and leaves the
// straight colours alone, so each colour is rounded once, after both products are added.
void Simd::OverStraightRowSse2(uint32_t* pBackdrop, const uint32_t* pSource, int pCount, const uint8_t* pCoverage,
                               uint8_t pOpacity) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i all255 = _mm_set1_epi16(255);
    // 255 in each pixel's alpha lane: that lane then computes 255 * as + ab * (255 - as).
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i alphaLanes255 = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const bool uniform = pCoverage == nullptr;
    const bool scaled = !uniform || pOpacity != 255;
    const __m128i uniformCoverage = _mm_set1_epi16(pOpacity);
    int i = 0;
    for (; i + 4 <= pCount; i += 4) {
        const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pSource + i));
        const __m128i sourceLow = _mm_unpacklo_epi8(source, zero);
        const __m128i sourceHigh = _mm_unpackhi_epi8(source, zero);
        __m128i alphaLow = BroadcastAlphaEpi16(sourceLow);
        __m128i alphaHigh = BroadcastAlphaEpi16(sourceHigh);
        if (scaled && !ScaleByCoverage(uniform ? nullptr : pCoverage + i, uniformCoverage, alphaLow, alphaHigh)) {
            continue;
        }
        const __m128i alphas = _mm_packus_epi16(alphaLow, alphaHigh);
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(alphas, zero)) == 0xFFFF) {
            continue;
        }
        // An effective alpha of 255 needs both source alpha and coverage at 255, so the stored
        // source already has the right alpha byte.
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(alphas, _mm_set1_epi8(-1))) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pBackdrop + i), source);
            continue;
        }
        const __m128i backdrop = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pBackdrop + i));
        const auto over = [&](__m128i pColour, __m128i pAlpha, __m128i pBackdrop16) {
            // Replacing the alpha lane with 255 lets one formula serve all lanes. For as = 128
            // over ab = 100 it gives (32640 + 12700) / 255, rounded to 178, the same as the scalar
            // 128 + 50, since 255 * as divides exactly. Where the alpha is 0 the backdrop comes
            // back unchanged.
            const __m128i colour = _mm_or_si128(_mm_andnot_si128(alphaLanes, pColour), alphaLanes255);
            return DivideBy255Epi16(_mm_add_epi16(_mm_mullo_epi16(colour, pAlpha),
                                                  _mm_mullo_epi16(pBackdrop16, _mm_sub_epi16(all255, pAlpha))));
        };
        const __m128i low = over(sourceLow, alphaLow, _mm_unpacklo_epi8(backdrop, zero));
        const __m128i high = over(sourceHigh, alphaHigh, _mm_unpackhi_epi8(backdrop, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pBackdrop + i), _mm_packus_epi16(low, high));
    }
    if (i < pCount) {
        OverStraightRowScalar(pBackdrop + i, pSource + i, pCount - i, pCoverage ? pCoverage + i : nullptr, pOpacity);
    }
}

namespace {


// IntegerModeChannel for two unpacked pixels, with the mode fixed at compile time. It has the same
// precondition that no colour exceeds its alpha; the sums then stay within 65025 and fit an
// unsigned 16-bit lane.
template <BlendMode MODE>
inline __m128i IntegerModeEpi16(__m128i s, __m128i b) {
    const __m128i all255 = _mm_set1_epi16(255);
    const __m128i as = BroadcastAlphaEpi16(s);
    const __m128i ab = BroadcastAlphaEpi16(b);
    if constexpr (MODE == BlendMode::Screen) {
        return _mm_sub_epi16(_mm_add_epi16(s, b), DivideBy255Epi16(_mm_mullo_epi16(s, b)));
    } else {
        const __m128i kept = _mm_add_epi16(_mm_mullo_epi16(s, _mm_sub_epi16(all255, ab)),
                                           _mm_mullo_epi16(b, _mm_sub_epi16(all255, as)));
        __m128i term;
        if constexpr (MODE == BlendMode::Multiply) {
            term = _mm_mullo_epi16(s, b);
        } else {
            // Both overlay terms are computed in every lane, and the one not selected may wrap
            // past 16 bits. The selected one cannot: where 2 * b <= ab, 2 * s * b is at most s *
            // ab.
            const __m128i dark = _mm_slli_epi16(_mm_mullo_epi16(s, b), 1);
            const __m128i light = _mm_sub_epi16(
                _mm_mullo_epi16(as, ab), _mm_slli_epi16(_mm_mullo_epi16(_mm_sub_epi16(ab, b), _mm_sub_epi16(as, s)), 1));
            // A signed comparison is enough, because 2 * b is at most 510.
            const __m128i isLight = _mm_cmpgt_epi16(_mm_add_epi16(b, b), ab);
            term = _mm_or_si128(_mm_andnot_si128(isLight, dark), _mm_and_si128(isLight, light));
        }
        return DivideBy255Epi16(_mm_add_epi16(kept, term));
    }
}

// Scales, tests and blends in the order of IntegerRowScalar. Transparency is judged on the scaled
// alpha, so a pixel whose alpha rounds to 0 under its coverage keeps its backdrop.
template <BlendMode MODE>
void IntegerRowSse2(uint32_t* pBackdrop, const uint32_t* pSource, int pCount, const uint8_t* pCoverage,
                    uint8_t pOpacity) {
    const __m128i zero = _mm_setzero_si128();
    const bool uniform = pCoverage == nullptr;
    const bool scaled = !uniform || pOpacity != 255;
    const __m128i uniformCoverage = _mm_set1_epi16(pOpacity);
    int i = 0;
    for (; i + 4 <= pCount; i += 4) {
        const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pSource + i));
        __m128i sourceLow = _mm_unpacklo_epi8(source, zero);
        __m128i sourceHigh = _mm_unpackhi_epi8(source, zero);
        if (scaled && !ScaleByCoverage(uniform ? nullptr : pCoverage + i, uniformCoverage, sourceLow, sourceHigh)) {
            continue;
        }
        const __m128i scaledSource = _mm_packus_epi16(sourceLow, sourceHigh);
        const __m128i alpha = _mm_srli_epi32(scaledSource, 24);
        const __m128i transparent = _mm_cmpeq_epi32(alpha, zero);
        if (_mm_movemask_epi8(transparent) == 0xFFFF) {
            continue;
        }
        const __m128i backdrop = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pBackdrop + i));
        const __m128i low = IntegerModeEpi16<MODE>(sourceLow, _mm_unpacklo_epi8(backdrop, zero));
        const __m128i high = IntegerModeEpi16<MODE>(sourceHigh, _mm_unpackhi_epi8(backdrop, zero));
        // Pixels with nothing to draw keep the backdrop exactly, as the scalar loop skips them.
        const __m128i blended = _mm_packus_epi16(low, high);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pBackdrop + i),
                         _mm_or_si128(_mm_and_si128(transparent, backdrop), _mm_andnot_si128(transparent, blended)));
    }
    if (i < pCount) {
        IntegerRowScalar(MODE, pBackdrop + i, pSource + i, pCount - i, pCoverage ? pCoverage + i : nullptr, pOpacity);
    }
}

// Expects each mask lane to be all ones or all zeros, as the SSE comparisons produce; the choice
// is made bit by bit.
inline __m128 Select(__m128 pMask, __m128 pIfTrue, __m128 pIfFalse) {
    return _mm_or_ps(_mm_and_ps(pMask, pIfTrue), _mm_andnot_ps(pMask, pIfFalse));
}

// BlendScalar for four pixels of one channel. Both sides of a condition are evaluated and Select
// keeps the right one per lane, so the conditions must match the scalar ones, including which side
// gets equality.
template <BlendMode MODE>
inline __m128 BlendPs(__m128 cb, __m128 cs) {
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 half = _mm_set1_ps(0.5f);
    if constexpr (MODE == BlendMode::Multiply) {
        return _mm_mul_ps(cs, cb);
    } else if constexpr (MODE == BlendMode::Screen) {
        return _mm_sub_ps(_mm_add_ps(cb, cs), _mm_mul_ps(cs, cb));
    } else if constexpr (MODE == BlendMode::Overlay) {
        const __m128 doubled = _mm_add_ps(cb, cb);
        const __m128 dark = _mm_mul_ps(cs, doubled);
        const __m128 shifted = _mm_sub_ps(doubled, one);
        const __m128 light = _mm_sub_ps(_mm_add_ps(cs, shifted), _mm_mul_ps(cs, shifted));
        return Select(_mm_cmple_ps(cb, half), dark, light);
    } else if constexpr (MODE == BlendMode::SoftLight) {
        const __m128 doubled = _mm_add_ps(cs, cs);
        // Grouped as (1 - doubled) * cb first and then * (1 - cb), the order in which the scalar
        // expression evaluates. Regrouping could change the last bit.
        const __m128 dark = _mm_sub_ps(cb, _mm_mul_ps(_mm_mul_ps(_mm_sub_ps(one, doubled), cb), _mm_sub_ps(one, cb)));
        const __m128 polynomial = _mm_mul_ps(
            _mm_add_ps(_mm_mul_ps(_mm_sub_ps(_mm_mul_ps(_mm_set1_ps(16.0f), cb), _mm_set1_ps(12.0f)), cb),
                       _mm_set1_ps(4.0f)),
            cb);
        const __m128 darkening = Select(_mm_cmple_ps(cb, _mm_set1_ps(0.25f)), polynomial, _mm_sqrt_ps(cb));
        const __m128 light = _mm_add_ps(cb, _mm_mul_ps(_mm_sub_ps(doubled, one), _mm_sub_ps(darkening, cb)));
        return Select(_mm_cmple_ps(cs, half), dark, light);
    } else if constexpr (MODE == BlendMode::LinearLight) {
        const __m128 sum = _mm_sub_ps(_mm_add_ps(cb, _mm_add_ps(cs, cs)), one);
        return _mm_min_ps(_mm_max_ps(sum, _mm_setzero_ps()), one);
    } else {
        return cs;
    }
}

// Four pixels at a time with one float vector per channel. The operations match
// SeparablePixelScalar one for one, so both give the same bytes.
template <BlendMode MODE>
inline __m128i SeparableFourSse2(__m128i pSource, __m128i pBackdrop, __m128 pCoverage) {
    const __m128 zero = _mm_setzero_ps();
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 inv255 = _mm_set1_ps(INV_255);
    const __m128i byteMask = _mm_set1_epi32(0xFF);
    __m128 s[4];
    __m128 b[4];
    for (int channel = 0; channel < 4; ++channel) {
        const __m128i sourceChannel = _mm_and_si128(_mm_srli_epi32(pSource, 8 * channel), byteMask);
        const __m128i backdropChannel = _mm_and_si128(_mm_srli_epi32(pBackdrop, 8 * channel), byteMask);
        s[channel] = _mm_mul_ps(_mm_cvtepi32_ps(sourceChannel), pCoverage);
        b[channel] = _mm_cvtepi32_ps(backdropChannel);
    }
    const __m128 as = s[3];
    const __m128 ab = b[3];
    const __m128 inverseAs = _mm_div_ps(one, as);
    const __m128 inverseAb = _mm_div_ps(one, ab);
    const __m128 hasAs = _mm_cmpgt_ps(as, zero);
    const __m128 hasAb = _mm_cmpgt_ps(ab, zero);
    const __m128 keepSource = _mm_sub_ps(one, _mm_mul_ps(ab, inv255));
    const __m128 keepBackdrop = _mm_sub_ps(one, _mm_mul_ps(as, inv255));
    const __m128 both = _mm_mul_ps(as, _mm_mul_ps(ab, inv255));
    __m128i out[4];
    for (int channel = 0; channel < 4; ++channel) {
        __m128 blended = one;
        if (channel < 3) {
            // For a zero alpha the product is zero times infinity, which is not a number. The mask
            // then clears the lane to 0, matching the scalar test.
            const __m128 cs = _mm_and_ps(_mm_min_ps(_mm_mul_ps(s[channel], inverseAs), one), hasAs);
            const __m128 cb = _mm_and_ps(_mm_min_ps(_mm_mul_ps(b[channel], inverseAb), one), hasAb);
            blended = BlendPs<MODE>(cb, cs);
        }
        const __m128 value = _mm_add_ps(_mm_add_ps(_mm_mul_ps(s[channel], keepSource), _mm_mul_ps(b[channel], keepBackdrop)),
                                        _mm_mul_ps(both, blended));
        // Values stay well inside 16 bits, so 16-bit min and max clamp the 32-bit lanes.
        out[channel] = _mm_max_epi16(_mm_min_epi16(_mm_cvtps_epi32(value), byteMask), _mm_setzero_si128());
    }
    __m128i packed = _mm_slli_epi32(out[3], 24);
    for (int channel = 0; channel < 3; ++channel) {
        // After the clamp the upper half of each 32-bit lane is zero, so a 16-bit minimum compares
        // the whole value.
        packed = _mm_or_si128(packed, _mm_slli_epi32(_mm_min_epi16(out[channel], out[3]), 8 * channel));
    }
    return packed;
}

template <BlendMode MODE>
void SeparableRowSse2Mode(uint32_t* pBackdrop, const uint32_t* pSource, int pCount, const uint8_t* pCoverage,
                      uint8_t pOpacity) {
    const __m128 inv255 = _mm_set1_ps(INV_255);
    const __m128 uniformCoverage = _mm_mul_ps(_mm_set1_ps(float(pOpacity)), inv255);
    const __m128i zero = _mm_setzero_si128();
    // Blends one block of four; a null pFourCoverage means the uniform opacity. Full blocks and
    // the padded tail share it, so both go through the same arithmetic.
    const auto blendFour = [&](uint32_t* pOut, const uint32_t* pIn, const uint8_t* pFourCoverage) {
        const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pIn));
        __m128 coverage = uniformCoverage;
        // Nonzero only where a pixel has both alpha and coverage. If no pixel qualifies the
        // backdrop is not written. An undrawn pixel next to a drawn one still runs through the
        // formula, where as = 0 keeps the whole backdrop.
        __m128i visible = _mm_srli_epi32(source, 24);
        if (pFourCoverage != nullptr) {
            uint32_t four;
            __builtin_memcpy(&four, pFourCoverage, 4);
            const __m128i c = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero), zero);
            coverage = _mm_mul_ps(_mm_cvtepi32_ps(c), inv255);
            visible = _mm_and_si128(visible, _mm_cmpgt_epi32(c, zero));
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(visible, zero)) == 0xFFFF) {
            return;
        }
        const __m128i backdrop = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pOut));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pOut), SeparableFourSse2<MODE>(source, backdrop, coverage));
    };
    int i = 0;
    for (; i + 4 <= pCount; i += 4) {
        blendFour(pBackdrop + i, pSource + i, pCoverage ? pCoverage + i : nullptr);
    }
    if (i < pCount) {
        // The last pixels go through the same vector code, padded with nothing to draw.
        const int rest = pCount - i;
        uint32_t source[4] = {0, 0, 0, 0};
        uint32_t backdrop[4] = {0, 0, 0, 0};
        uint8_t coverage[4] = {0, 0, 0, 0};
        // Copying through local arrays keeps loads and stores of four pixels inside the row. The
        // opacity is written out as per-pixel coverage, which leaves the padding at zero.
        for (int k = 0; k < rest; ++k) {
            source[k] = pSource[i + k];
            backdrop[k] = pBackdrop[i + k];
            coverage[k] = pCoverage ? pCoverage[i + k] : pOpacity;
        }
        blendFour(backdrop, source, coverage);
        for (int k = 0; k < rest; ++k) {
            pBackdrop[i + k] = backdrop[k];
        }
    }
}

}  // namespace

// Turns the run-time mode into a template argument, so the inner loop carries no branch on it.
// Only the two float modes belong here; BlendRow sends the others to the integer rows.
void Simd::SeparableRowSse2(BlendMode pMode, uint32_t* pBackdrop, const uint32_t* pSource, int pCount,
                            const uint8_t* pCoverage, uint8_t pOpacity) {
    if (pMode == BlendMode::SoftLight) {
        SeparableRowSse2Mode<BlendMode::SoftLight>(pBackdrop, pSource, pCount, pCoverage, pOpacity);
    } else {
        assert(pMode == BlendMode::LinearLight);
        SeparableRowSse2Mode<BlendMode::LinearLight>(pBackdrop, pSource, pCount, pCoverage, pOpacity);
    }
}

namespace {
#endif

}  // namespace

// The plain path for every mode. BlendRow falls back on it when there is no SSE2 and for a mode
// value outside the enumeration.
void BlendRowScalar(BlendMode pMode, uint32_t* pBackdrop, const uint32_t* pSource, int pCount,
                    const uint8_t* pCoverage, uint8_t pOpacity) {
    assert(pCount >= 0);
    if (pMode == BlendMode::Normal) {
        NormalRowScalar(pBackdrop, pSource, pCount, pCoverage, pOpacity);
    } else if (IsIntegerMode(pMode)) {
        IntegerRowScalar(pMode, pBackdrop, pSource, pCount, pCoverage, pOpacity);
    } else {
        SeparableRowScalar(pMode, pBackdrop, pSource, pCount, pCoverage, pOpacity);
    }
}

// The entry point for premultiplied sources; pBackdrop is both input and output, and a count of
// zero does nothing.
void BlendRow(BlendMode pMode, uint32_t* pBackdrop, const uint32_t* pSource, int pCount, const uint8_t* pCoverage,
              uint8_t pOpacity) {
    assert(pCount >= 0);
    // Zero opacity ends the call only without a coverage array, since with one the opacity is not
    // used.
    if (pCoverage == nullptr && pOpacity == 0) {
        return;
    }
#if FIGURIO_BLEND_SSE2
    // Each case returns, so with SSE2 the scalar call at the end serves only values outside the
    // enumeration.
    switch (pMode) {
        case BlendMode::Normal:
#if FIGURIO_BLEND_AVX2
            if (Simd::HasAvx2()) {
                Simd::NormalRowAvx2(pBackdrop, pSource, pCount, pCoverage, pOpacity);
                return;
            }
#endif
            Simd::NormalRowSse2(pBackdrop, pSource, pCount, pCoverage, pOpacity);
            return;
        case BlendMode::Multiply:
            IntegerRowSse2<BlendMode::Multiply>(pBackdrop, pSource, pCount, pCoverage, pOpacity);
            return;
        case BlendMode::Screen:
            IntegerRowSse2<BlendMode::Screen>(pBackdrop, pSource, pCount, pCoverage, pOpacity);
            return;
        case BlendMode::Overlay:
            IntegerRowSse2<BlendMode::Overlay>(pBackdrop, pSource, pCount, pCoverage, pOpacity);
            return;
        case BlendMode::SoftLight:
        case BlendMode::LinearLight:
#if FIGURIO_BLEND_AVX2
            if (Simd::HasAvx2()) {
                Simd::SeparableRowAvx2(pMode, pBackdrop, pSource, pCount, pCoverage, pOpacity);
                return;
            }
#endif
            Simd::SeparableRowSse2(pMode, pBackdrop, pSource, pCount, pCoverage, pOpacity);
            return;
    }
#endif
    BlendRowScalar(pMode, pBackdrop, pSource, pCount, pCoverage, pOpacity);
}

// Composites straight-alpha pixels onto a premultiplied backdrop, also for the tail of the SSE2
// version. Coverage changes the alpha alone: 200 at coverage 128 becomes 100, and
// OverStraightPixel applies that to the colours.
void OverStraightRowScalar(uint32_t* pBackdrop, const uint32_t* pSource, int pCount, const uint8_t* pCoverage,
                           uint8_t pOpacity) {
    for (int i = 0; i < pCount; ++i) {
        const uint32_t coverage = pCoverage ? pCoverage[i] : pOpacity;
        uint32_t alpha = PremultipliedPixel::Alpha(pSource[i]);
        if (coverage != 255) {
            alpha = DivideBy255(alpha * coverage);
        }
        if (alpha == 0) {
            continue;
        }
        // An opaque straight pixel is its own premultiplied value.
        pBackdrop[i] = alpha == 255 ? pSource[i] : OverStraightPixel(pSource[i], pBackdrop[i], alpha);
    }
}

// Picks the widest routine available for straight sources. There is no mode argument, as this is
// plain source-over.
void OverStraightRow(uint32_t* pBackdrop, const uint32_t* pSource, int pCount, const uint8_t* pCoverage,
                     uint8_t pOpacity) {
    assert(pCount >= 0);
    if (pCoverage == nullptr && pOpacity == 0) {
        return;
    }
#if FIGURIO_BLEND_AVX2
    if (Simd::HasAvx2()) {
        Simd::OverStraightRowAvx2(pBackdrop, pSource, pCount, pCoverage, pOpacity);
        return;
    }
#endif
#if FIGURIO_BLEND_SSE2
    Simd::OverStraightRowSse2(pBackdrop, pSource, pCount, pCoverage, pOpacity);
#else
    OverStraightRowScalar(pBackdrop, pSource, pCount, pCoverage, pOpacity);
#endif
}

// Evaluates the blend functions in double and rounds to float once at the end, independently of
// the grouping BlendScalar has to keep.
float ReferenceChannel(BlendMode pMode, float pBackdrop, float pSource) {
    const double cb = pBackdrop;
    const double cs = pSource;
    switch (pMode) {
        case BlendMode::Normal: return float(cs);
        case BlendMode::Multiply: return float(cb * cs);
        case BlendMode::Screen: return float(cb + cs - cb * cs);
        case BlendMode::Overlay:
            // The light half is written as a screen of cs with 2 * cb - 1. For cb = 0.75 and cs =
            // 0.5 it gives 1 - 0.5 * 0.5 = 0.75, as BlendScalar does in its expanded form.
            return float(cb <= 0.5 ? cs * 2 * cb : 1 - (1 - cs) * (1 - (2 * cb - 1)));
        case BlendMode::SoftLight: {
            if (cs <= 0.5) {
                return float(cb - (1 - 2 * cs) * cb * (1 - cb));
            }
            const double d = cb <= 0.25 ? ((16 * cb - 12) * cb + 4) * cb : std::sqrt(cb);
            return float(cb + (2 * cs - 1) * (d - cb));
        }
        case BlendMode::LinearLight: return float(std::clamp(cb + 2 * cs - 1, 0.0, 1.0));
    }
    return float(cs);
}

void ReferenceComposite(BlendMode pMode, const float pSource[4], float pBackdrop[4]) {
    const float as = pSource[3];
    const float ab = pBackdrop[3];
    float out[4];
    for (int channel = 0; channel < 3; ++channel) {
        // A zero alpha has no straight colour to recover; 0 avoids the division, and the blend
        // term is multiplied by that zero alpha anyway.
        const float cs = as > 0 ? std::min(pSource[channel] / as, 1.0f) : 0.0f;
        const float cb = ab > 0 ? std::min(pBackdrop[channel] / ab, 1.0f) : 0.0f;
        out[channel] = pSource[channel] * (1 - ab) + pBackdrop[channel] * (1 - as) +
                       as * ab * ReferenceChannel(pMode, cb, cs);
    }
    out[3] = as + ab - as * ab;
    for (int channel = 0; channel < 4; ++channel) {
        pBackdrop[channel] = out[channel];
    }
}

}  // namespace BlendModes
}  // namespace engine
