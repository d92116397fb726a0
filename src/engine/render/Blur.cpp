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

// The passes keep plain integer window sums, four int32 lanes a pixel, and divide once after
// the third: the result is the exact three-box convolution, sums cannot drift, and the inner
// loop is two loads, two one-cycle integer operations and a store. The sums grow by the box
// width each pass, which bounds the radius (MAX_RADIUS) and the fraction bits kept in the
// int16 picture held between the two directions.
constexpr int MAX_RADIUS = 100;
constexpr int64_t SUM_LIMIT = int64_t{1} << 31;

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

// The window sums of radius pRadius from pIn to pOut (both pointing at pixel 0 of a padded
// line) over the pixels [pFirst, pEnd) of pIn that are valid; the valid range of pOut is
// narrower by the radius on each side. Edges are never clamped here: the line was extended
// once, before the first pass, so the three passes together equal one convolution of the
// edge-extended line.
void BoxPass(const int32_t* pIn, int32_t* pOut, int pRadius, int& pFirst, int& pEnd) {
    const int first = pFirst + pRadius;
    const int end = pEnd - pRadius;
    __m128i sum = _mm_setzero_si128();
    for (int j = first - pRadius; j <= first + pRadius; ++j) {
        sum = _mm_add_epi32(sum, LoadPixel(pIn + static_cast<ptrdiff_t>(j) * 4));
    }
    StorePixel(pOut + static_cast<ptrdiff_t>(first) * 4, sum);
    const int32_t* entering = pIn + static_cast<ptrdiff_t>(first + pRadius + 1) * 4;
    const int32_t* leaving = pIn + static_cast<ptrdiff_t>(first - pRadius) * 4;
    int32_t* out = pOut + static_cast<ptrdiff_t>(first + 1) * 4;
    for (int i = first + 1; i < end; ++i, entering += 4, leaving += 4, out += 4) {
        sum = _mm_add_epi32(sum, _mm_sub_epi32(LoadPixel(entering), LoadPixel(leaving)));
        StorePixel(out, sum);
    }
    pFirst = first;
    pEnd = end;
}

// The three passes along a line whose pixel 0 is at pLine, padded by pPad >= the sum of the
// radii; pScratch is a second such line. Returns the line that holds the sums.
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
// pLoad(x, y) gives one premultiplied source pixel as four integers 0..255; pStore(x, y,
// pixel) takes one premultiplied result as four floats 0..255.
template <typename Load, typename Store>
void BlurImage(int pWidth, int pHeight, double pRadius, Load pLoad, Store pStore) {
    constexpr int GROUP = 8;
    const std::array<int, 3> widths = Blur::BoxWidths(std::min(pRadius, double(MAX_RADIUS)));
    const std::array<int, 3> radii{(widths[0] - 1) / 2, (widths[1] - 1) / 2, (widths[2] - 1) / 2};
    const int pad = radii[0] + radii[1] + radii[2];
    const int64_t gain = int64_t{widths[0]} * widths[1] * widths[2];
    int fractionBits = 7;  // 255 << 7 is the most an int16 holds
    while (fractionBits > 0 && (int64_t{255} << fractionBits) * gain >= SUM_LIMIT) {
        --fractionBits;
    }
    assert(int64_t{255} * gain < SUM_LIMIT);
    const __m128 toMiddle = _mm_set1_ps(static_cast<float>((1 << fractionBits) / static_cast<double>(gain)));
    const __m128 toResult = _mm_set1_ps(static_cast<float>(1.0 / (static_cast<double>(gain) * (1 << fractionBits))));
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
                const __m128 sum = _mm_cvtepi32_ps(LoadPixel(results[k] + static_cast<size_t>(y) * 4));
                const __m128i value = _mm_cvtps_epi32(_mm_mul_ps(sum, toMiddle));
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
            pStore(x, y, _mm_mul_ps(_mm_cvtepi32_ps(LoadPixel(result + static_cast<size_t>(x) * 4)), toResult));
        }
    }
}

// Four bytes to four integer lanes.
inline __m128i LoadBytes(const uint8_t* pIn) {
    int packed;
    std::memcpy(&packed, pIn, 4);
    const __m128i zero = _mm_setzero_si128();
    return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(packed), zero), zero);
}

// Four floats 0..255 to bytes, rounded and saturated.
inline void StoreBytes(uint8_t* pOut, __m128 pValue) {
    const __m128i integers = _mm_cvtps_epi32(pValue);
    const __m128i words = _mm_packs_epi32(integers, integers);
    const int packed = _mm_cvtsi128_si32(_mm_packus_epi16(words, words));
    std::memcpy(pOut, &packed, 4);
}

}  // namespace

std::array<int, 3> Blur::BoxWidths(double pRadius) {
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
            const __m128 alpha = _mm_mul_ps(_mm_shuffle_ps(pixel, pixel, _MM_SHUFFLE(3, 3, 3, 3)), _mm_set1_ps(1.0f / 255.0f));
            return _mm_cvtps_epi32(_mm_or_ps(_mm_and_ps(alphaLane, pixel), _mm_andnot_ps(alphaLane, _mm_mul_ps(pixel, alpha))));
        },
        [&](int pX, int pY, __m128 pPixel) {
            uint8_t* out = result.Row(pY) + pX * 4;
            const float alpha = _mm_cvtss_f32(_mm_shuffle_ps(pPixel, pPixel, _MM_SHUFFLE(3, 3, 3, 3)));
            if (alpha < 0.5f) {
                std::memset(out, 0, 4);
                return;
            }
            const __m128 straight = _mm_min_ps(_mm_mul_ps(pPixel, _mm_set1_ps(255.0f / alpha)), _mm_set1_ps(255.0f));
            StoreBytes(out, _mm_or_ps(_mm_and_ps(alphaLane, pPixel), _mm_andnot_ps(alphaLane, straight)));
        });
    return result;
}

void Blur::BlurPremultiplied(const uint8_t* pSource, uint8_t* pDestination, int pWidth, int pHeight,
                             double pRadius) {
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
        [&](int pX, int pY, __m128 pPixel) {
            StoreBytes(pDestination + (static_cast<size_t>(pY) * pWidth + pX) * 4, pPixel);
        });
}

}  // namespace engine
