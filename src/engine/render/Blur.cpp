#include "engine/render/Blur.h"

#include <xmmintrin.h>
#include <emmintrin.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace engine {

namespace {

// Samples are premultiplied values in fixed point with 7 fraction bits, four int32 lanes per
// pixel in the line being blurred. Integer sums do not drift as float sums do, and their
// one-cycle adds keep the sliding window's chain from pixel to pixel short. Between the two
// directions a picture is held as int16 (255 << 7 still fits), half the memory traffic.
constexpr int FRACTION_BITS = 7;

inline __m128i LoadPixel(const int32_t* pAt) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pAt)); }
inline void StorePixel(int32_t* pAt, __m128i pValue) { _mm_storeu_si128(reinterpret_cast<__m128i*>(pAt), pValue); }

// Repeats the first and last of pLength pixels pPad times outwards.
void RepeatBorders(int32_t* pLine, int pLength, int pPad) {
    const __m128i first = LoadPixel(pLine);
    const __m128i last = LoadPixel(pLine + static_cast<size_t>(pLength - 1) * 4);
    for (int i = 1; i <= pPad; ++i) {
        StorePixel(pLine - static_cast<ptrdiff_t>(i) * 4, first);
        StorePixel(pLine + static_cast<size_t>(pLength - 1 + i) * 4, last);
    }
}

// A box of radius pRadius from pIn to pOut (both pointing at pixel 0 of a padded line) over
// the pixels [pFirst, pEnd) of pIn that are valid; the valid range of pOut is narrower by the
// radius on each side. Edges are never clamped here: the line was extended once, before the
// first pass, so the three passes together equal one convolution of the edge-extended line.
void BoxPass(const int32_t* pIn, int32_t* pOut, int pRadius, int& pFirst, int& pEnd) {
    const int first = pFirst + pRadius;
    const int end = pEnd - pRadius;
    const __m128 scale = _mm_set1_ps(1.0f / static_cast<float>(2 * pRadius + 1));
    __m128i sum = _mm_setzero_si128();
    for (int j = first - pRadius; j <= first + pRadius; ++j) {
        sum = _mm_add_epi32(sum, LoadPixel(pIn + static_cast<ptrdiff_t>(j) * 4));
    }
    StorePixel(pOut + static_cast<ptrdiff_t>(first) * 4, _mm_cvtps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(sum), scale)));
    const int32_t* entering = pIn + static_cast<ptrdiff_t>(first + pRadius + 1) * 4;
    const int32_t* leaving = pIn + static_cast<ptrdiff_t>(first - pRadius) * 4;
    int32_t* out = pOut + static_cast<ptrdiff_t>(first + 1) * 4;
    for (int i = first + 1; i < end; ++i, entering += 4, leaving += 4, out += 4) {
        sum = _mm_add_epi32(sum, _mm_sub_epi32(LoadPixel(entering), LoadPixel(leaving)));
        StorePixel(out, _mm_cvtps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(sum), scale)));
    }
    pFirst = first;
    pEnd = end;
}

// The three passes along a line whose pixel 0 is at pLine, padded by pPad >= the sum of the
// radii; pScratch is a second such line. Returns the line that holds the result.
int32_t* BlurLine(int32_t* pLine, int32_t* pScratch, int pLength, const std::array<int, 3>& pRadii, int pPad) {
    RepeatBorders(pLine, pLength, pPad);
    int first = -pPad;
    int end = pLength + pPad;
    BoxPass(pLine, pScratch, pRadii[0], first, end);
    BoxPass(pScratch, pLine, pRadii[1], first, end);
    BoxPass(pLine, pScratch, pRadii[2], first, end);
    return pScratch;
}

// Blurs down the columns, then along the rows. Columns go in groups so that gathering from
// the source and writing the intermediate picture touch whole cache lines; the rows then read
// the intermediate picture and write the result in order.
// pLoad(x, y) gives one source pixel as fixed point; pStore(x, y, pixel) takes one result.
template <typename Load, typename Store>
void BlurImage(int pWidth, int pHeight, int pRadius, Load pLoad, Store pStore) {
    constexpr int GROUP = 8;
    const std::array<int, 3> widths = Blur::BoxWidths(pRadius);
    const std::array<int, 3> radii{(widths[0] - 1) / 2, (widths[1] - 1) / 2, (widths[2] - 1) / 2};
    const int pad = radii[0] + radii[1] + radii[2];
    std::unique_ptr<int16_t[]> middle(new int16_t[static_cast<size_t>(pWidth) * pHeight * 4]);

    const size_t longest = static_cast<size_t>(std::max(pWidth, pHeight) + 2 * pad) * 4;
    std::vector<int32_t> buffers(longest * GROUP * 2);
    int32_t* lines[GROUP];
    int32_t* scratch[GROUP];
    const int32_t* results[GROUP];
    for (int k = 0; k < GROUP; ++k) {
        lines[k] = buffers.data() + longest * k + pad * 4;
        scratch[k] = buffers.data() + longest * (GROUP + k) + pad * 4;
    }
    for (int x0 = 0; x0 < pWidth; x0 += GROUP) {
        const int count = std::min(GROUP, pWidth - x0);
        for (int y = 0; y < pHeight; ++y) {
            for (int k = 0; k < count; ++k) {
                StorePixel(lines[k] + static_cast<size_t>(y) * 4, pLoad(x0 + k, y));
            }
        }
        for (int k = 0; k < count; ++k) {
            results[k] = BlurLine(lines[k], scratch[k], pHeight, radii, pad);
        }
        for (int y = 0; y < pHeight; ++y) {
            int16_t* out = middle.get() + (static_cast<size_t>(y) * pWidth + x0) * 4;
            for (int k = 0; k < count; ++k) {
                const __m128i value = LoadPixel(results[k] + static_cast<size_t>(y) * 4);
                _mm_storel_epi64(reinterpret_cast<__m128i*>(out + k * 4), _mm_packs_epi32(value, value));
            }
        }
    }
    for (int y = 0; y < pHeight; ++y) {
        const int16_t* in = middle.get() + static_cast<size_t>(y) * pWidth * 4;
        for (int x = 0; x < pWidth; ++x) {
            const __m128i words = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + x * 4));
            StorePixel(lines[0] + static_cast<size_t>(x) * 4, _mm_unpacklo_epi16(words, _mm_setzero_si128()));
        }
        const int32_t* result = BlurLine(lines[0], scratch[0], pWidth, radii, pad);
        for (int x = 0; x < pWidth; ++x) {
            pStore(x, y, result + static_cast<size_t>(x) * 4);
        }
    }
}

// Four bytes to four fixed-point lanes.
inline __m128i LoadBytes(const uint8_t* pIn) {
    int packed;
    std::memcpy(&packed, pIn, 4);
    const __m128i zero = _mm_setzero_si128();
    const __m128i words = _mm_unpacklo_epi8(_mm_cvtsi32_si128(packed), zero);
    return _mm_slli_epi32(_mm_unpacklo_epi16(words, zero), FRACTION_BITS);
}

// Four non-negative integer lanes to bytes, saturating.
inline void StoreBytes(uint8_t* pOut, __m128i pValue) {
    const __m128i words = _mm_packs_epi32(pValue, pValue);
    const int packed = _mm_cvtsi128_si32(_mm_packus_epi16(words, words));
    std::memcpy(pOut, &packed, 4);
}

inline __m128i RoundToBytes(__m128i pFixed) {
    return _mm_srai_epi32(_mm_add_epi32(pFixed, _mm_set1_epi32(1 << (FRACTION_BITS - 1))), FRACTION_BITS);
}

}  // namespace

std::array<int, 3> Blur::BoxWidths(int pRadius) {
    // Box widths wl (odd) and wl + 2, m of the first kind, such that the three variances add
    // up to the Gaussian's.
    const double sigma = pRadius;
    const double ideal = std::sqrt(12.0 * sigma * sigma / 3.0 + 1.0);
    int lower = static_cast<int>(std::floor(ideal));
    if (lower % 2 == 0) {
        --lower;
    }
    const int upper = lower + 2;
    const double m = (12.0 * sigma * sigma - 3.0 * lower * lower - 12.0 * lower - 9.0) / (-4.0 * lower - 4.0);
    const int firstCount = static_cast<int>(std::lround(m));
    std::array<int, 3> widths{};
    for (int i = 0; i < 3; ++i) {
        widths[i] = i < firstCount ? lower : upper;
    }
    return widths;
}

Texture Blur::GaussianBlur(const Texture& pSource, int pRadius) {
    const int width = pSource.Width();
    const int height = pSource.Height();
    if (pRadius <= 0 || pSource.IsEmpty()) {
        return Texture(width, height, pSource.Pixels());
    }
    Texture result(width, height);
    const __m128 alphaLane = _mm_castsi128_ps(_mm_set_epi32(-1, 0, 0, 0));
    BlurImage(
        width, height, pRadius,
        [&](int pX, int pY) {
            const __m128 pixel = _mm_cvtepi32_ps(LoadBytes(pSource.Row(pY) + pX * 4));
            // Colour times alpha / 255, alpha kept.
            const __m128 alpha = _mm_mul_ps(_mm_shuffle_ps(pixel, pixel, _MM_SHUFFLE(3, 3, 3, 3)),
                                            _mm_set1_ps(1.0f / (255.0f * (1 << FRACTION_BITS))));
            return _mm_cvtps_epi32(_mm_or_ps(_mm_and_ps(alphaLane, pixel), _mm_andnot_ps(alphaLane, _mm_mul_ps(pixel, alpha))));
        },
        [&](int pX, int pY, const int32_t* pPixel) {
            const __m128 p = _mm_cvtepi32_ps(LoadPixel(pPixel));
            uint8_t* out = result.Row(pY) + pX * 4;
            const float alpha = _mm_cvtss_f32(_mm_shuffle_ps(p, p, _MM_SHUFFLE(3, 3, 3, 3)));
            if (alpha < (1 << (FRACTION_BITS - 1))) {
                std::memset(out, 0, 4);
                return;
            }
            const __m128 factor = _mm_set1_ps(255.0f / alpha);
            const __m128 straight = _mm_min_ps(_mm_mul_ps(p, factor), _mm_set1_ps(255.0f));
            const __m128 pixel = _mm_or_ps(_mm_and_ps(alphaLane, _mm_mul_ps(p, _mm_set1_ps(1.0f / (1 << FRACTION_BITS)))),
                                           _mm_andnot_ps(alphaLane, straight));
            StoreBytes(out, _mm_cvtps_epi32(pixel));
        });
    return result;
}

void Blur::BlurPremultiplied(const uint8_t* pSource, uint8_t* pDestination, int pWidth, int pHeight, int pRadius) {
    assert(pWidth >= 0 && pHeight >= 0);
    const size_t bytes = static_cast<size_t>(pWidth) * pHeight * 4;
    if (pRadius <= 0 || bytes == 0) {
        if (pSource != pDestination) {
            std::memmove(pDestination, pSource, bytes);
        }
        return;
    }
    // The column stage reads everything before the row stage writes, so in place is safe.
    BlurImage(
        pWidth, pHeight, pRadius,
        [&](int pX, int pY) { return LoadBytes(pSource + (static_cast<size_t>(pY) * pWidth + pX) * 4); },
        [&](int pX, int pY, const int32_t* pPixel) {
            StoreBytes(pDestination + (static_cast<size_t>(pY) * pWidth + pX) * 4, RoundToBytes(LoadPixel(pPixel)));
        });
}

}  // namespace engine
