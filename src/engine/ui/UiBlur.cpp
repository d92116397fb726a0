#include "engine/ui/UiBlur.h"

#include <xmmintrin.h>
#include <emmintrin.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/core/ChangeTracker.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/render/Blur.h"
#include "engine/render/RenderTarget.h"

namespace engine {

void UiBlur::SetInterpolation(float pValue) {
    pValue = Clamp01(pValue);
    if (pValue == _interpolation) {
        return;
    }
    _interpolation = pValue;
    ChangeTracker::MarkChanged();
}

void UiBlur::SetDownsample(int pValue) {
    pValue = std::clamp(pValue, 0, 4);
    if (pValue == _downsample) {
        return;
    }
    _downsample = pValue;
    ChangeTracker::MarkChanged();
}

void UiBlur::SetIterations(int pValue) {
    pValue = std::max(0, pValue);
    if (pValue == _iterations) {
        return;
    }
    _iterations = pValue;
    ChangeTracker::MarkChanged();
}

namespace {

// Where target pixel i of pCount samples the picture shrunk by pFactor: between small pixels
// first and second, the second weighted in 1/128.
struct Tap {
    int first;
    int second;
    int16_t weight;
};

std::vector<Tap> Taps(int pCount, int pSmallCount, int pFactor) {
    std::vector<Tap> result(static_cast<size_t>(pCount));
    for (int i = 0; i < pCount; ++i) {
        const float position = std::clamp((static_cast<float>(i) + 0.5f) / static_cast<float>(pFactor) - 0.5f, 0.0f,
                                          static_cast<float>(pSmallCount - 1));
        const int first = static_cast<int>(position);
        result[static_cast<size_t>(i)] = Tap{first, std::min(pSmallCount - 1, first + 1),
                                             static_cast<int16_t>(std::lround((position - first) * 128.0f))};
    }
    return result;
}

inline __m128i Load(const void* pAt) { return _mm_loadu_si128(static_cast<const __m128i*>(pAt)); }
inline void Store(void* pAt, __m128i pValue) { _mm_storeu_si128(static_cast<__m128i*>(pAt), pValue); }

inline __m128i PixelWords(uint32_t pPixel) {
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(pPixel)), _mm_setzero_si128());
}

inline uint32_t PixelAt(const uint8_t* pRow, int pX) {
    uint32_t pixel;
    std::memcpy(&pixel, pRow + static_cast<size_t>(pX) * 4, 4);
    return pixel;
}

// The average of one block of the target (premultiplied, so clear pixels add no colour),
// rounded to nearest, ties to even. Sums in 16-bit lanes, two pixels a step: a block is at
// most 16 x 16 pixels of 255.
uint32_t BlockAverage(const RenderTarget& pTarget, int pLeft, int pRight, int pTop, int pBottom) {
    __m128i sum = _mm_setzero_si128();
    const __m128i zero = _mm_setzero_si128();
    for (int y = pTop; y < pBottom; ++y) {
        const uint32_t* row = pTarget.Row(y);
        int x = pLeft;
        for (; x + 2 <= pRight; x += 2) {
            sum = _mm_add_epi16(sum, _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + x)), zero));
        }
        if (x < pRight) {
            sum = _mm_add_epi16(sum, PixelWords(row[x]));
        }
    }
    const int count = (pRight - pLeft) * (pBottom - pTop);
    const __m128i total = _mm_add_epi32(_mm_unpacklo_epi16(sum, zero), _mm_unpackhi_epi16(sum, zero));
    const __m128 average = _mm_mul_ps(_mm_cvtepi32_ps(total), _mm_set1_ps(1.0f / static_cast<float>(count)));
    const __m128i words = _mm_packs_epi32(_mm_cvtps_epi32(average), zero);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, zero)));
}

// The screen is read once, from memory rather than cache, and the blur between two rows of
// blocks is long enough to hide asking for rows this far below.
constexpr int PREFETCH_ROWS = 4;

// Two-by-two block averages of two whole rows, four small pixels a step, rounded as
// BlockAverage rounds; the same columns pAhead pixels further on are fetched meanwhile.
// Returns how many small pixels it made.
int HalveRows(const uint32_t* pUpper, const uint32_t* pLower, int pPairs, uint8_t* pOut, ptrdiff_t pAhead) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    // Sums of two two-pixel blocks from four pixels of each row, then s / 4 rounded to even:
    // (s + 1 + (s / 4 odd)) / 4.
    const auto halve = [&](__m128i pUpperPixels, __m128i pLowerPixels) {
        const __m128i low = _mm_add_epi16(_mm_unpacklo_epi8(pUpperPixels, zero), _mm_unpacklo_epi8(pLowerPixels, zero));
        const __m128i high = _mm_add_epi16(_mm_unpackhi_epi8(pUpperPixels, zero), _mm_unpackhi_epi8(pLowerPixels, zero));
        const __m128i sums = _mm_add_epi16(_mm_unpacklo_epi64(low, high), _mm_unpackhi_epi64(low, high));
        const __m128i odd = _mm_and_si128(_mm_srli_epi16(sums, 2), one);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(sums, one), odd), 2);
    };
    int sx = 0;
    for (; sx + 4 <= pPairs; sx += 4) {
        if (pAhead != 0) {
            _mm_prefetch(reinterpret_cast<const char*>(pUpper + sx * 2 + pAhead), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<const char*>(pLower + sx * 2 + pAhead), _MM_HINT_T0);
        }
        const __m128i first = halve(Load(pUpper + sx * 2), Load(pLower + sx * 2));
        const __m128i second = halve(Load(pUpper + sx * 2 + 4), Load(pLower + sx * 2 + 4));
        Store(pOut + static_cast<size_t>(sx) * 4, _mm_packus_epi16(first, second));
    }
    return sx;
}

// (sharp * (256 - mix) + blurred * mix) / 256, then no colour above its alpha.
inline __m128i MixWords(__m128i pSharp, __m128i pBlurred, __m128i pKeepSharp, __m128i pTakeBlurred) {
    const __m128i value = _mm_srli_epi16(
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(pSharp, pKeepSharp), _mm_mullo_epi16(pBlurred, pTakeBlurred)),
                      _mm_set1_epi16(128)),
        8);
    return _mm_min_epi16(value, _mm_shufflehi_epi16(_mm_shufflelo_epi16(value, 0xFF), 0xFF));
}

// Halving samples at quarters, so its weights are 1 and 3 in 4 along each axis and a grown
// pixel is a sum in 16ths that fits 16-bit lanes whole: target pixels 2m and 2m + 1 of a small
// row widen to s(m - 1) + 3 s(m) and 3 s(m) + s(m + 1). pTripled gets three times that plus the
// rounding of the 16ths, so a grown pixel is (tripled of one row + widened of the other) / 16.
// Four target pixels a step, from the four small pixels around them; the ends are left to the
// caller. Returns the first target pixel not made.
int WidenHalving(const uint8_t* pSmall, int pSmallWidth, int16_t* pOut, int16_t* pTripled) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i eight = _mm_set1_epi16(8);
    int m = 1;
    for (; m + 2 <= pSmallWidth - 1; m += 2) {
        const __m128i pixels = Load(pSmall + static_cast<size_t>(m - 1) * 4);
        const __m128i low = _mm_unpacklo_epi8(pixels, zero);   // s(m - 1), s(m)
        const __m128i high = _mm_unpackhi_epi8(pixels, zero);  // s(m + 1), s(m + 2)
        const auto put = [&](size_t pAt, __m128i pCentre, __m128i pSide) {
            const __m128i value = _mm_add_epi16(_mm_add_epi16(_mm_add_epi16(pCentre, pCentre), pCentre), pSide);
            Store(pOut + pAt, value);
            Store(pTripled + pAt, _mm_add_epi16(_mm_add_epi16(_mm_add_epi16(value, value), value), eight));
        };
        put(static_cast<size_t>(2 * m) * 4, _mm_unpackhi_epi64(low, low), _mm_unpacklo_epi64(low, high));
        put(static_cast<size_t>(2 * m + 2) * 4, _mm_unpacklo_epi64(high, high), _mm_unpackhi_epi64(low, high));
    }
    return 2 * m;
}

// Halving: one target row from a tripled and a widened row, four pixels a step.
void MixHalving(uint32_t* pRow, const int16_t* pTripled, const int16_t* pWidened, int pWidth, __m128i pKeepSharp,
                __m128i pTakeBlurred) {
    const __m128i zero = _mm_setzero_si128();
    const auto blurredAt = [pTripled, pWidened](int pX) {
        const size_t at = static_cast<size_t>(pX) * 4;
        return _mm_srli_epi16(_mm_add_epi16(Load(pTripled + at), Load(pWidened + at)), 4);
    };
    int x = 0;
    for (; x + 4 <= pWidth; x += 4) {
        const __m128i sharp = Load(pRow + x);
        const __m128i low = MixWords(_mm_unpacklo_epi8(sharp, zero), blurredAt(x), pKeepSharp, pTakeBlurred);
        const __m128i high = MixWords(_mm_unpackhi_epi8(sharp, zero), blurredAt(x + 2), pKeepSharp, pTakeBlurred);
        Store(pRow + x, _mm_packus_epi16(low, high));
    }
    for (; x < pWidth; ++x) {
        const __m128i value = MixWords(PixelWords(pRow[x]), blurredAt(x), pKeepSharp, pTakeBlurred);
        pRow[x] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(value, value)));
    }
}

// Any other factor: one target row from the two widened rows around it (weights in 128ths),
// blurred = (upper * (128 - w) + lower * w) / 16384, two pixels a step.
void MixRow(uint32_t* pRow, const int16_t* pUpper, const int16_t* pLower, int16_t pWeight, int pWidth,
            __m128i pKeepSharp, __m128i pTakeBlurred) {
    const __m128i zero = _mm_setzero_si128();
    const auto keep = static_cast<int16_t>(128 - pWeight);
    const __m128i weights = _mm_set_epi16(pWeight, keep, pWeight, keep, pWeight, keep, pWeight, keep);
    const __m128i round = _mm_set1_epi32(8192);
    for (int x = 0; x < pWidth; x += 2) {
        const __m128i up = Load(pUpper + static_cast<size_t>(x) * 4);
        const __m128i down = Load(pLower + static_cast<size_t>(x) * 4);
        const __m128i first = _mm_madd_epi16(_mm_unpacklo_epi16(up, down), weights);
        const __m128i second = _mm_madd_epi16(_mm_unpackhi_epi16(up, down), weights);
        const __m128i blurred = _mm_packs_epi32(_mm_srai_epi32(_mm_add_epi32(first, round), 14),
                                                _mm_srai_epi32(_mm_add_epi32(second, round), 14));
        const bool pair = x + 1 < pWidth;
        const __m128i sharpBytes = pair ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pRow + x))
                                        : _mm_cvtsi32_si128(static_cast<int>(pRow[x]));
        const __m128i value = MixWords(_mm_unpacklo_epi8(sharpBytes, zero), blurred, pKeepSharp, pTakeBlurred);
        const __m128i packed = _mm_packus_epi16(value, value);
        if (pair) {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(pRow + x), packed);
        } else {
            pRow[x] = static_cast<uint32_t>(_mm_cvtsi128_si32(packed));
        }
    }
}

}  // namespace

void UiBlur::Apply(RenderTarget& pTarget, RectInt pRegion) const {
    const int x0 = std::max(0, pRegion.x);
    const int y0 = std::max(0, pRegion.y);
    const int x1 = std::min(pTarget.Width(), pRegion.XMax());
    const int y1 = std::min(pTarget.Height(), pRegion.YMax());
    if (x1 <= x0 || y1 <= y0 || _iterations == 0 || _interpolation <= 0) {
        return;
    }
    const int width = x1 - x0;
    const int height = y1 - y0;
    const int factor = 1 << _downsample;
    const int smallWidth = std::max(1, (width + factor - 1) / factor);
    const int smallHeight = std::max(1, (height + factor - 1) / factor);
    const bool halving = factor == 2;
    const std::vector<Tap> columns = Taps(width, smallWidth, factor);
    const std::vector<Tap> rows = Taps(height, smallHeight, factor);

    // Shrink by averaging each factor x factor block, a row of blocks when the blur asks.
    const auto shrink = [&](int pSmallRow, uint8_t* pOut) {
        const int top = y0 + pSmallRow * factor;
        const int bottom = std::min(y1, top + factor);
        int sx = 0;
        if (halving && bottom - top == 2) {
            sx = HalveRows(pTarget.Row(top) + x0, pTarget.Row(top + 1) + x0, width / 2, pOut,
                           top + 1 + PREFETCH_ROWS < y1 ? ptrdiff_t{PREFETCH_ROWS} * pTarget.Width() : 0);
        }
        for (; sx < smallWidth; ++sx) {
            const uint32_t average =
                BlockAverage(pTarget, x0 + sx * factor, x0 + std::min(width, (sx + 1) * factor), top, bottom);
            std::memcpy(pOut + static_cast<size_t>(sx) * 4, &average, 4);
        }
    };

    // Grow back bilinearly and mix with the sharp picture. Each blurred small row is widened
    // once as it arrives; a target row then mixes the two widened rows around it, as soon as
    // the lower one is there. By then the shrinking has read every target row the mixing
    // writes, so the target is its own source and destination.
    // Spare lanes at the end let the mixing loops read whole groups of pixels.
    const size_t widenedLength = static_cast<size_t>(width + 4) * 4;
    std::vector<int16_t> widened[2] = {std::vector<int16_t>(widenedLength, 0), std::vector<int16_t>(widenedLength, 0)};
    std::vector<int16_t> tripled[2] = {std::vector<int16_t>(halving ? widenedLength : 0, 0),
                                       std::vector<int16_t>(halving ? widenedLength : 0, 0)};
    // Weights in 128ths (a widened channel fits 16 bits), or in quarters when halving.
    const auto widen = [&](const uint8_t* pSmall, int16_t* pOut, int pBegin, int pEnd, int pScale) {
        const int shift = pScale == 128 ? 0 : 5;
        for (int x = pBegin; x < pEnd; ++x) {
            const Tap tap = columns[static_cast<size_t>(x)];
            const auto weight = static_cast<int16_t>(tap.weight >> shift);
            const __m128i value = _mm_add_epi16(
                _mm_mullo_epi16(PixelWords(PixelAt(pSmall, tap.first)), _mm_set1_epi16(static_cast<int16_t>(pScale - weight))),
                _mm_mullo_epi16(PixelWords(PixelAt(pSmall, tap.second)), _mm_set1_epi16(weight)));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(pOut + static_cast<size_t>(x) * 4), value);
        }
    };
    const auto mix = static_cast<int16_t>(std::lround(_interpolation * 256));
    const __m128i keepSharp = _mm_set1_epi16(static_cast<int16_t>(256 - mix));
    const __m128i takeBlurred = _mm_set1_epi16(mix);
    int nextRow = 0;
    const auto grow = [&](int pSmallRow, const uint8_t* pSmall) {
        const int slot = pSmallRow & 1;
        if (halving) {
            int16_t* out = widened[slot].data();
            int16_t* tripledOut = tripled[slot].data();
            const int end = std::min(width, WidenHalving(pSmall, smallWidth, out, tripledOut));
            for (const auto& [begin, stop] : {std::pair{0, std::min(width, 2)}, std::pair{end, width}}) {
                widen(pSmall, out, begin, stop, 4);
                for (size_t i = static_cast<size_t>(begin) * 4; i < static_cast<size_t>(stop) * 4; ++i) {
                    tripledOut[i] = static_cast<int16_t>(out[i] * 3 + 8);
                }
            }
        } else {
            widen(pSmall, widened[slot].data(), 0, width, 128);
        }
        // A row's lower small row is its upper one or the next, so both are in the two slots.
        for (; nextRow < height && rows[static_cast<size_t>(nextRow)].second <= pSmallRow; ++nextRow) {
            const Tap tap = rows[static_cast<size_t>(nextRow)];
            uint32_t* row = pTarget.Row(y0 + nextRow) + x0;
            const int upper = tap.first & 1;
            const int lower = tap.second & 1;
            if (!halving) {
                MixRow(row, widened[upper].data(), widened[lower].data(), tap.weight, width, keepSharp, takeBlurred);
            } else if (tap.weight == 0) {
                MixHalving(row, tripled[upper].data(), widened[upper].data(), width, keepSharp, takeBlurred);
            } else if (tap.weight == 32) {
                MixHalving(row, tripled[upper].data(), widened[lower].data(), width, keepSharp, takeBlurred);
            } else {
                assert(tap.weight == 96);
                MixHalving(row, tripled[lower].data(), widened[upper].data(), width, keepSharp, takeBlurred);
            }
        }
    };
    // Gaussian blurs in a row add their variances, so the iterations are one blur.
    Blur::BlurRows(smallWidth, smallHeight, ITERATION_RADIUS * std::sqrt(static_cast<double>(_iterations)), shrink,
                   grow);
    assert(nextRow == height);
}

void UiBlur::OnEnable() { ChangeTracker::MarkChanged(); }

void UiBlur::OnDisable() { ChangeTracker::MarkChanged(); }

void UiBlur::VisitProperties(PropertyVisitor& pVisitor) {
    Behaviour::VisitProperties(pVisitor);
    pVisitor.Property("_interpolation", _interpolation);
    pVisitor.Property("_downsample", _downsample);
    pVisitor.Property("_iterations", _iterations);
}

}  // namespace engine
