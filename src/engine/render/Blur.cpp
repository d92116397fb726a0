#include "engine/render/Blur.h"

#include <xmmintrin.h>
#include <emmintrin.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// One line of float RGBA pixels with `pad` repeated border pixels on both sides.
class PaddedLine {
public:
    PaddedLine(int pLength, int pPad) : _length(pLength), _pad(pPad), _data(static_cast<size_t>(pLength + 2 * pPad) * 4) {}

    float* At(int pIndex) { return _data.data() + static_cast<size_t>(pIndex + _pad) * 4; }
    int Length() const { return _length; }

    void RepeatBorders() {
        const __m128 first = _mm_loadu_ps(At(0));
        const __m128 last = _mm_loadu_ps(At(_length - 1));
        for (int i = 1; i <= _pad; ++i) {
            _mm_storeu_ps(At(-i), first);
            _mm_storeu_ps(At(_length - 1 + i), last);
        }
    }

private:
    int _length;
    int _pad;
    std::vector<float> _data;
};

// A box of radius pRadius from pIn to pOut over the pixels [pFirst, pEnd) of pIn that are
// valid; the valid range of pOut is narrower by the radius on each side. The edges are never
// clamped here: the line was extended once, before the first pass, so the three passes
// together equal one convolution of the edge-extended line.
void BoxPass(PaddedLine& pIn, PaddedLine& pOut, int pRadius, int& pFirst, int& pEnd) {
    const int first = pFirst + pRadius;
    const int end = pEnd - pRadius;
    const __m128 scale = _mm_set1_ps(1.0f / static_cast<float>(2 * pRadius + 1));
    __m128 sum = _mm_setzero_ps();
    for (int j = first - pRadius; j <= first + pRadius; ++j) {
        sum = _mm_add_ps(sum, _mm_loadu_ps(pIn.At(j)));
    }
    _mm_storeu_ps(pOut.At(first), _mm_mul_ps(sum, scale));
    const float* entering = pIn.At(first + pRadius + 1);
    const float* leaving = pIn.At(first - pRadius);
    float* out = pOut.At(first + 1);
    for (int i = first + 1; i < end; ++i, entering += 4, leaving += 4, out += 4) {
        sum = _mm_add_ps(sum, _mm_sub_ps(_mm_loadu_ps(entering), _mm_loadu_ps(leaving)));
        _mm_storeu_ps(out, _mm_mul_ps(sum, scale));
    }
    pFirst = first;
    pEnd = end;
}

// The three passes along a line (padded by at least the sum of the radii); the result ends
// in pLine.
void BlurLine(PaddedLine& pLine, PaddedLine& pScratch, const std::array<int, 3>& pRadii, int pPad) {
    pLine.RepeatBorders();
    int first = -pPad;
    int end = pLine.Length() + pPad;
    BoxPass(pLine, pScratch, pRadii[0], first, end);
    BoxPass(pScratch, pLine, pRadii[1], first, end);
    BoxPass(pLine, pScratch, pRadii[2], first, end);
    std::swap(pLine, pScratch);
}

// Blurs along rows, then along columns. The row stage writes its result transposed, so the
// column stage is the same row loop again and writes back transposed.
template <typename Load, typename Store>
void BlurImage(int pWidth, int pHeight, int pRadius, Load pLoad, Store pStore) {
    const std::array<int, 3> widths = Blur::BoxWidths(pRadius);
    const std::array<int, 3> radii{(widths[0] - 1) / 2, (widths[1] - 1) / 2, (widths[2] - 1) / 2};
    const int pad = radii[0] + radii[1] + radii[2];
    std::vector<float> transposed(static_cast<size_t>(pWidth) * pHeight * 4);

    PaddedLine row(pWidth, pad);
    PaddedLine rowScratch(pWidth, pad);
    for (int y = 0; y < pHeight; ++y) {
        pLoad(y, row.At(0));
        BlurLine(row, rowScratch, radii, pad);
        for (int x = 0; x < pWidth; ++x) {
            _mm_storeu_ps(transposed.data() + (static_cast<size_t>(x) * pHeight + y) * 4, _mm_loadu_ps(row.At(x)));
        }
    }
    PaddedLine column(pHeight, pad);
    PaddedLine columnScratch(pHeight, pad);
    for (int x = 0; x < pWidth; ++x) {
        std::memcpy(column.At(0), transposed.data() + static_cast<size_t>(x) * pHeight * 4,
                    static_cast<size_t>(pHeight) * 4 * sizeof(float));
        BlurLine(column, columnScratch, radii, pad);
        pStore(x, column.At(0));
    }
}

// Four floats to four bytes, rounded and clamped.
inline void StoreBytes(uint8_t* pOut, __m128 pValue) {
    const __m128i integers = _mm_cvtps_epi32(pValue);
    const __m128i words = _mm_packs_epi32(integers, integers);
    const int packed = _mm_cvtsi128_si32(_mm_packus_epi16(words, words));
    std::memcpy(pOut, &packed, 4);
}

inline __m128 LoadBytes(const uint8_t* pIn) {
    int packed;
    std::memcpy(&packed, pIn, 4);
    const __m128i zero = _mm_setzero_si128();
    const __m128i words = _mm_unpacklo_epi8(_mm_cvtsi32_si128(packed), zero);
    return _mm_cvtepi32_ps(_mm_unpacklo_epi16(words, zero));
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
        [&](int pY, float* pLine) {
            const uint8_t* row = pSource.Row(pY);
            const __m128 inverse255 = _mm_set1_ps(1.0f / 255.0f);
            for (int x = 0; x < width; ++x) {
                const __m128 pixel = LoadBytes(row + x * 4);
                // Colour times alpha / 255, alpha kept.
                const __m128 alpha = _mm_mul_ps(_mm_shuffle_ps(pixel, pixel, _MM_SHUFFLE(3, 3, 3, 3)), inverse255);
                const __m128 premultiplied = _mm_mul_ps(pixel, alpha);
                _mm_storeu_ps(pLine + x * 4, _mm_or_ps(_mm_and_ps(alphaLane, pixel), _mm_andnot_ps(alphaLane, premultiplied)));
            }
        },
        [&](int pX, const float* pLine) {
            for (int y = 0; y < height; ++y) {
                const float* p = pLine + y * 4;
                uint8_t* out = result.Row(y) + pX * 4;
                const float alpha = p[3];
                if (alpha < 0.5f) {
                    std::memset(out, 0, 4);
                    continue;
                }
                const __m128 factor = _mm_set1_ps(255.0f / alpha);
                __m128 straight = _mm_min_ps(_mm_mul_ps(_mm_loadu_ps(p), factor), _mm_set1_ps(255.0f));
                straight = _mm_or_ps(_mm_and_ps(alphaLane, _mm_loadu_ps(p)), _mm_andnot_ps(alphaLane, straight));
                StoreBytes(out, straight);
            }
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
    // The row stage reads everything before the column stage writes, so in place is safe.
    BlurImage(
        pWidth, pHeight, pRadius,
        [&](int pY, float* pLine) {
            const uint8_t* row = pSource + static_cast<size_t>(pY) * pWidth * 4;
            for (int x = 0; x < pWidth; ++x) {
                _mm_storeu_ps(pLine + x * 4, LoadBytes(row + x * 4));
            }
        },
        [&](int pX, const float* pLine) {
            for (int y = 0; y < pHeight; ++y) {
                StoreBytes(pDestination + (static_cast<size_t>(y) * pWidth + pX) * 4, _mm_loadu_ps(pLine + y * 4));
            }
        });
}

}  // namespace engine
