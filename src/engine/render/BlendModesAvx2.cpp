/*
 * Composites rows of source pixels onto a backdrop row in place, eight pixels a step, with AVX2
 * instructions. Normal and straight-colour blending stay in 16-bit integers, while soft light and
 * linear light go through float planes and a blend function chosen at compile time. Each row loop
 * loads a group, applies coverage or opacity, skips the group if nothing in it is visible, and
 * otherwise blends and stores it. Up to seven leftover pixels go to the matching SSE2 routine. The
 * target attribute lets these functions use AVX2 whatever the build flags, so HasAvx2 must be true
 * before a row function is called.
 */
#include "engine/render/BlendModesSimd.h"

#if defined(__x86_64__) && defined(__GNUC__)

#include <immintrin.h>

#include <cstdint>
#include <cstring>

namespace engine::BlendModes {
namespace {

constexpr float INV_255 = 1.0f / 255.0f;


// Lanes are unsigned and must hold at most 255 * 255 = 65025. The largest intermediate is then
// 65153 + 254 = 65407, which still fits 16 bits. For 200 * 100 = 20000, t is 20128, adding 78
// gives 20206, and the shift leaves 78. The shifts must be logical, since lanes above 32767 would
// otherwise count as negative.
__attribute__((target("avx2"))) inline __m256i DivideBy255Epi16Avx2(__m256i pValue) {
    const __m256i t = _mm256_add_epi16(pValue, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

// Selector 0xFF picks word 3 of four for every position. Done on the low and then the high four
// words of each 128-bit half, it spreads each unpacked pixel's alpha over its own four lanes.
__attribute__((target("avx2"))) inline __m256i BroadcastAlphaEpi16Avx2(__m256i pPixels16) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(pPixels16, 0xFF), 0xFF);
}

// The coverage bytes of eight pixels, each repeated over its pixel's four 16-bit channel
// lanes, as the low and high unpacked halves. False when all eight are zero.
__attribute__((target("avx2"), always_inline)) inline bool CoverageEpi16Avx2(const uint8_t* pCoverage,
                                                                              __m256i& pLow, __m256i& pHigh) {
    uint64_t eight;
    // Reads exactly eight bytes at any alignment, so the caller must have eight coverage values
    // left.
    __builtin_memcpy(&eight, pCoverage, 8);
    // The outputs are left untouched here, so a caller that gets false must skip the group.
    if (eight == 0) {
        return false;
    }
    // The byte shuffle cannot cross 128-bit halves. Repeating the eight bytes in every 64-bit lane
    // first lets the upper half reach bytes 4 to 7.
    const __m256i c = _mm256_shuffle_epi8(
        _mm256_set1_epi64x(static_cast<long long>(eight)),
        _mm256_setr_epi8(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7,
                         7));
    // Unpacking also works per half, so pLow covers pixels 0, 1, 4, 5 and pHigh covers 2, 3, 6, 7.
    // The callers unpack their pixels the same way, which keeps coverage and pixels lined up.
    pLow = _mm256_unpacklo_epi8(c, _mm256_setzero_si256());
    pHigh = _mm256_unpackhi_epi8(c, _mm256_setzero_si256());
    return true;
}

// pLow and pHigh (eight pixels unpacked) times their coverage, rounded: pCoverage's bytes, or
// pUniform for all when it is null. False when all eight coverages are zero.
__attribute__((target("avx2"), always_inline)) inline bool ScaleByCoverageAvx2(const uint8_t* pCoverage,
                                                                                __m256i pUniform, __m256i& pLow,
                                                                                __m256i& pHigh) {
    __m256i coverageLow = pUniform;
    __m256i coverageHigh = pUniform;
    // Only coverage bytes are tested for zero. A zero pUniform still returns true with both halves
    // scaled to 0, and the callers' alpha test then skips the group.
    if (pCoverage != nullptr && !CoverageEpi16Avx2(pCoverage, coverageLow, coverageHigh)) {
        return false;
    }
    pLow = DivideBy255Epi16Avx2(_mm256_mullo_epi16(pLow, coverageLow));
    pHigh = DivideBy255Epi16Avx2(_mm256_mullo_epi16(pHigh, coverageHigh));
    return true;
}

// One rounding of Cs * as + Cb * (255 - as) per 16-bit lane; the alpha lanes (3 and 7 of each
// half) take 255 for Cs, so they give 255 * as + ab * (255 - as).
__attribute__((target("avx2"))) inline __m256i OverStraightEpi16Avx2(__m256i pColour, __m256i pAlpha,
                                                                     __m256i pBackdrop) {
    const __m256i all255 = _mm256_set1_epi16(255);
    const __m256i colour = _mm256_blend_epi16(pColour, all255, 0x88);
    // The two weights add up to 255, so the sum never exceeds 255 * 255 and cannot wrap. With Cs
    // 200, as 128 and Cb 100 it is 25600 + 12700 = 38300, which rounds to 150.
    return DivideBy255Epi16Avx2(_mm256_add_epi16(_mm256_mullo_epi16(colour, pAlpha),
                                                 _mm256_mullo_epi16(pBackdrop, _mm256_sub_epi16(all255, pAlpha))));
}

// Works bit by bit, so each mask lane must be all ones or all zeros, as the float compares
// produce.
__attribute__((target("avx2"))) inline __m256 Select256(__m256 pMask, __m256 pIfTrue, __m256 pIfFalse) {
    return _mm256_or_ps(_mm256_and_ps(pMask, pIfTrue), _mm256_andnot_ps(pMask, pIfFalse));
}

// The blend functions of the four-pixel float loop, operation for operation, eight lanes wide.
template <BlendMode MODE>
__attribute__((target("avx2"))) inline __m256 Blend256(__m256 cb, __m256 cs) {
    const __m256 one = _mm256_set1_ps(1.0f);
    if constexpr (MODE == BlendMode::SoftLight) {
        const __m256 half = _mm256_set1_ps(0.5f);
        const __m256 doubled = _mm256_add_ps(cs, cs);
        const __m256 dark =
            _mm256_sub_ps(cb, _mm256_mul_ps(_mm256_mul_ps(_mm256_sub_ps(one, doubled), cb), _mm256_sub_ps(one, cb)));
        const __m256 polynomial = _mm256_mul_ps(
            _mm256_add_ps(
                _mm256_mul_ps(_mm256_sub_ps(_mm256_mul_ps(_mm256_set1_ps(16.0f), cb), _mm256_set1_ps(12.0f)), cb),
                _mm256_set1_ps(4.0f)),
            cb);
        // Both branches are computed for every lane and one is picked. They meet at cb = 0.25,
        // where the polynomial and the square root both give 0.5.
        const __m256 darkening =
            Select256(_mm256_cmp_ps(cb, _mm256_set1_ps(0.25f), _CMP_LE_OQ), polynomial, _mm256_sqrt_ps(cb));
        const __m256 light = _mm256_add_ps(cb, _mm256_mul_ps(_mm256_sub_ps(doubled, one), _mm256_sub_ps(darkening, cb)));
        // At cs = 0.5 both sides reduce to cb, so the switch leaves no step. For cb 0.25 and cs
        // 0.75 the light side gives 0.25 + 0.5 * (0.5 - 0.25) = 0.375.
        return Select256(_mm256_cmp_ps(cs, half, _CMP_LE_OQ), dark, light);
    } else {
        // Stops an instantiation for another mode from silently getting the linear light formula.
        static_assert(MODE == BlendMode::LinearLight);
        const __m256 sum = _mm256_sub_ps(_mm256_add_ps(cb, _mm256_add_ps(cs, cs)), one);
        return _mm256_min_ps(_mm256_max_ps(sum, _mm256_setzero_ps()), one);
    }
}

// Splits the pixels into one float plane per channel on a 0..255 scale and sums three parts:
// source where the backdrop is clear, backdrop where the source is clear, and the blended colour
// where both cover.
template <BlendMode MODE>
__attribute__((target("avx2"))) inline __m256i SeparableEight(__m256i pSource, __m256i pBackdrop, __m256 pCoverage) {
    const __m256 zero = _mm256_setzero_ps();
    const __m256 one = _mm256_set1_ps(1.0f);
    const __m256 inv255 = _mm256_set1_ps(INV_255);
    const __m256i byteMask = _mm256_set1_epi32(0xFF);
    __m256 s[4];
    __m256 b[4];
    for (int channel = 0; channel < 4; ++channel) {
        // Coverage scales colour and alpha alike and is not rounded, so the source stays
        // premultiplied and the only rounding is at the end.
        s[channel] = _mm256_mul_ps(
            _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(pSource, 8 * channel), byteMask)), pCoverage);
        b[channel] = _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(pBackdrop, 8 * channel), byteMask));
    }
    const __m256 as = s[3];
    const __m256 ab = b[3];
    // A zero alpha gives infinity here and NaN once multiplied by a zero colour. The hasAs and
    // hasAb masks turn those lanes into 0 before the blend function sees them.
    const __m256 inverseAs = _mm256_div_ps(one, as);
    const __m256 inverseAb = _mm256_div_ps(one, ab);
    const __m256 hasAs = _mm256_cmp_ps(as, zero, _CMP_GT_OQ);
    const __m256 hasAb = _mm256_cmp_ps(ab, zero, _CMP_GT_OQ);
    const __m256 keepSource = _mm256_sub_ps(one, _mm256_mul_ps(ab, inv255));
    const __m256 keepBackdrop = _mm256_sub_ps(one, _mm256_mul_ps(as, inv255));
    const __m256 both = _mm256_mul_ps(as, _mm256_mul_ps(ab, inv255));
    __m256i out[4];
    for (int channel = 0; channel < 4; ++channel) {
        // Alpha keeps a blended value of 1, which makes the sum as + ab - as * ab / 255. Two
        // alphas of 128 give 191.75, stored as 192.
        __m256 blended = one;
        if (channel < 3) {
            // min(NaN, 1) is 1 here as in the four-pixel loop; the mask then clears it.
            const __m256 cs = _mm256_and_ps(_mm256_min_ps(_mm256_mul_ps(s[channel], inverseAs), one), hasAs);
            const __m256 cb = _mm256_and_ps(_mm256_min_ps(_mm256_mul_ps(b[channel], inverseAb), one), hasAb);
            blended = Blend256<MODE>(cb, cs);
        }
        const __m256 value = _mm256_add_ps(
            _mm256_add_ps(_mm256_mul_ps(s[channel], keepSource), _mm256_mul_ps(b[channel], keepBackdrop)),
            _mm256_mul_ps(both, blended));
        // Without the clamp, a value outside 0..255 would spill into neighbouring channels when
        // the planes are packed.
        out[channel] = _mm256_max_epi32(_mm256_min_epi32(_mm256_cvtps_epi32(value), byteMask), _mm256_setzero_si256());
    }
    __m256i packed = _mm256_slli_epi32(out[3], 24);
    for (int channel = 0; channel < 3; ++channel) {
        // Each colour is capped at the rounded alpha, because separate rounding could otherwise
        // push it above and break the premultiplied form.
        packed = _mm256_or_si256(packed, _mm256_slli_epi32(_mm256_min_epi32(out[channel], out[3]), 8 * channel));
    }
    return packed;
}

template <BlendMode MODE>
__attribute__((target("avx2"))) void SeparableRowAvx2Mode(uint32_t* pBackdrop, const uint32_t* pSource, int pCount,
                                                           const uint8_t* pCoverage, uint8_t pOpacity) {
    const __m256 inv255 = _mm256_set1_ps(INV_255);
    const __m256 uniformCoverage = _mm256_mul_ps(_mm256_set1_ps(float(pOpacity)), inv255);
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= pCount; i += 8) {
        const __m256i source = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pSource + i));
        __m256 coverage = uniformCoverage;
        __m256i visible = _mm256_srli_epi32(source, 24);
        if (pCoverage != nullptr) {
            const __m256i c = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pCoverage + i)));
            coverage = _mm256_mul_ps(_mm256_cvtepi32_ps(c), inv255);
            // The compare gives all ones where coverage is above zero, so visible stays non-zero
            // only where both alpha and coverage are.
            visible = _mm256_and_si256(visible, _mm256_cmpgt_epi32(c, zero));
        }
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(visible, zero)) == -1) {
            continue;
        }
        const __m256i backdrop = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pBackdrop + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pBackdrop + i), SeparableEight<MODE>(source, backdrop, coverage));
    }
    if (i < pCount) {
        // A null pCoverage must stay null instead of being offset, since null is what selects
        // pOpacity.
        Simd::SeparableRowSse2(MODE, pBackdrop + i, pSource + i, pCount - i, pCoverage ? pCoverage + i : nullptr, pOpacity);
    }
}

}  // namespace

// The same integer over as NormalRowSse2, eight pixels a step. Integer arithmetic makes the
// result independent of which of the two the processor runs.
__attribute__((target("avx2"))) void Simd::NormalRowAvx2(uint32_t* pBackdrop, const uint32_t* pSource, int pCount,
                                                    const uint8_t* pCoverage, uint8_t pOpacity) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i all255 = _mm256_set1_epi16(255);
    const bool uniform = pCoverage == nullptr;
    // Scaling by 255 returns each value unchanged, so full uniform opacity skips the work.
    const bool scaled = !uniform || pOpacity != 255;
    const __m256i uniformCoverage = _mm256_set1_epi16(pOpacity);
    int i = 0;
    for (; i + 8 <= pCount; i += 8) {
        __m256i source = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pSource + i));
        __m256i sourceLow = _mm256_unpacklo_epi8(source, zero);
        __m256i sourceHigh = _mm256_unpackhi_epi8(source, zero);
        if (scaled) {
            if (!ScaleByCoverageAvx2(uniform ? nullptr : pCoverage + i, uniformCoverage, sourceLow, sourceHigh)) {
                continue;
            }
            // The alpha tests and the opaque store below read source, so it has to be repacked
            // from the scaled halves first.
            source = _mm256_packus_epi16(sourceLow, sourceHigh);
        }
        const __m256i alpha = _mm256_srli_epi32(source, 24);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1) {
            continue;
        }
        // With every alpha at 255 the backdrop's weight is 0, so the source is stored without
        // loading the backdrop.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(255))) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(pBackdrop + i), source);
            continue;
        }
        const __m256i backdrop = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pBackdrop + i));
        // With colour 100, alpha 128 and backdrop 200, the backdrop part is 200 * 127 / 255,
        // rounded to 100, and the sum is 200. A premultiplied source keeps the sum within 255.
        const __m256i low = _mm256_add_epi16(
            sourceLow, DivideBy255Epi16Avx2(_mm256_mullo_epi16(_mm256_unpacklo_epi8(backdrop, zero),
                                                 _mm256_sub_epi16(all255, BroadcastAlphaEpi16Avx2(sourceLow)))));
        const __m256i high = _mm256_add_epi16(
            sourceHigh, DivideBy255Epi16Avx2(_mm256_mullo_epi16(_mm256_unpackhi_epi8(backdrop, zero),
                                                  _mm256_sub_epi16(all255, BroadcastAlphaEpi16Avx2(sourceHigh)))));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pBackdrop + i), _mm256_packus_epi16(low, high));
    }
    if (i < pCount) {
        Simd::NormalRowSse2(pBackdrop + i, pSource + i, pCount - i, pCoverage ? pCoverage + i : nullptr, pOpacity);
    }
}

// The same over as OverStraightRowSse2, eight pixels a step.
__attribute__((target("avx2"))) void Simd::OverStraightRowAvx2(uint32_t* pBackdrop, const uint32_t* pSource,
                                                          int pCount, const uint8_t* pCoverage, uint8_t pOpacity) {
    const __m256i zero = _mm256_setzero_si256();
    const bool uniform = pCoverage == nullptr;
    const bool scaled = !uniform || pOpacity != 255;
    const __m256i uniformCoverage = _mm256_set1_epi16(pOpacity);
    int i = 0;
    for (; i + 8 <= pCount; i += 8) {
        const __m256i source = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pSource + i));
        const __m256i sourceLow = _mm256_unpacklo_epi8(source, zero);
        const __m256i sourceHigh = _mm256_unpackhi_epi8(source, zero);
        // Only alpha is scaled by coverage. The colour is straight and gets its weight later, in
        // the single rounding.
        __m256i alphaLow = BroadcastAlphaEpi16Avx2(sourceLow);
        __m256i alphaHigh = BroadcastAlphaEpi16Avx2(sourceHigh);
        if (scaled && !ScaleByCoverageAvx2(uniform ? nullptr : pCoverage + i, uniformCoverage, alphaLow,
                                           alphaHigh)) {
            continue;
        }
        // Every byte of a pixel now holds its scaled alpha, so the two tests below can compare
        // bytes.
        const __m256i alphas = _mm256_packus_epi16(alphaLow, alphaHigh);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(alphas, zero)) == -1) {
            continue;
        }
        // A scaled alpha reaches 255 only if source alpha and coverage are both 255, so the
        // unscaled source can be stored as it is.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(alphas, _mm256_set1_epi8(-1))) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(pBackdrop + i), source);
            continue;
        }
        const __m256i backdrop = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pBackdrop + i));
        const __m256i low = OverStraightEpi16Avx2(sourceLow, alphaLow, _mm256_unpacklo_epi8(backdrop, zero));
        const __m256i high = OverStraightEpi16Avx2(sourceHigh, alphaHigh, _mm256_unpackhi_epi8(backdrop, zero));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pBackdrop + i), _mm256_packus_epi16(low, high));
    }
    if (i < pCount) {
        Simd::OverStraightRowSse2(pBackdrop + i, pSource + i, pCount - i, pCoverage ? pCoverage + i : nullptr,
                                  pOpacity);
    }
}

// The processor is asked once, on the first call, and the answer is kept in a static whose
// initialisation is thread-safe.
bool Simd::HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// Picks the mode once per row, so the pixel loop has no mode branch. Anything other than SoftLight
// runs the linear light loop, so callers must pass only those two modes.
void Simd::SeparableRowAvx2(BlendMode pMode, uint32_t* pBackdrop, const uint32_t* pSource, int pCount,
                            const uint8_t* pCoverage, uint8_t pOpacity) {
    if (pMode == BlendMode::SoftLight) {
        SeparableRowAvx2Mode<BlendMode::SoftLight>(pBackdrop, pSource, pCount, pCoverage, pOpacity);
    } else {
        SeparableRowAvx2Mode<BlendMode::LinearLight>(pBackdrop, pSource, pCount, pCoverage, pOpacity);
    }
}

}  // namespace engine::BlendModes

#endif
