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

// The passes keep plain integer window sums and divide once after the third: the result is
// the exact three-box convolution, sums cannot drift, and the inner loops are loads, one-cycle
// integer operations and a store. The sums grow by the box width each pass, which bounds the
// radius (MAX_RADIUS) and the fraction bits kept in the picture held between the two
// directions.
constexpr int MAX_RADIUS = 100;
constexpr int64_t SUM_LIMIT = int64_t{1} << 31;

struct Plan {
    std::array<int, 3> radii;
    int pad;  // the three radii together: how far the blur reaches
    bool narrowSeconds;  // the second pass's sums fit 16-bit lanes
    __m128 toMiddle;
    __m128 toResult;
};

Plan MakePlan(double pRadius) {
    const std::array<int, 3> widths = Blur::BoxWidths(std::min(pRadius, double(MAX_RADIUS)));
    Plan plan{};
    plan.radii = {(widths[0] - 1) / 2, (widths[1] - 1) / 2, (widths[2] - 1) / 2};
    plan.pad = plan.radii[0] + plan.radii[1] + plan.radii[2];
    plan.narrowSeconds = int64_t{255} * widths[0] * widths[1] < (int64_t{1} << 16);
    const int64_t gain = int64_t{widths[0]} * widths[1] * widths[2];
    int fractionBits = 7;  // 255 << 7 is the most an int16 holds
    while (fractionBits > 0 && (int64_t{255} << fractionBits) * gain >= SUM_LIMIT) {
        --fractionBits;
    }
    assert(int64_t{255} * gain < SUM_LIMIT);
    // The first pass sums bytes in 16-bit lanes.
    assert(int64_t{255} * widths[0] < (int64_t{1} << 16));
    plan.toMiddle = _mm_set1_ps(static_cast<float>((1 << fractionBits) / static_cast<double>(gain)));
    plan.toResult = _mm_set1_ps(static_cast<float>(1.0 / (static_cast<double>(gain) * (1 << fractionBits))));
    return plan;
}

inline __m128i Load(const void* pAt) { return _mm_loadu_si128(static_cast<const __m128i*>(pAt)); }
inline void Store(void* pAt, __m128i pValue) { _mm_storeu_si128(static_cast<__m128i*>(pAt), pValue); }

// Buffers of one blur, kept per thread so that a blur each frame reuses its rings. Rows hold
// whole groups of four pixels; the lanes past the picture's width carry values nobody reads.
struct Workspace {
    std::vector<uint8_t> sources;   // ring of source rows
    std::vector<uint16_t> firsts;   // ring of rows after the first vertical pass
    std::vector<int32_t> seconds;   // ring of rows after the second vertical pass
    std::vector<uint16_t> narrowSeconds;  // the same when its sums fit 16 bits
    std::vector<int32_t> thirds;    // the current row of the third vertical pass
    std::vector<int32_t> line;      // the row between the directions, padded for the row passes
    std::vector<int32_t> firstLine;
    std::vector<int32_t> secondLine;
    std::vector<int32_t> result;
    bool busy = false;
};

thread_local Workspace tWorkspace;

// Ring slot of row pRow (which may be negative) in a ring of pSize rows.
inline size_t Slot(int pRow, int pSize) { return static_cast<size_t>(((pRow % pSize) + pSize) % pSize); }

// Sums of byte rows in 16-bit lanes: pSum += pRow.
void AddBytes(uint16_t* pSum, const uint8_t* pRow, size_t pBytes) {
    const __m128i zero = _mm_setzero_si128();
    for (size_t i = 0; i < pBytes; i += 16) {
        const __m128i bytes = Load(pRow + i);
        Store(pSum + i, _mm_add_epi16(Load(pSum + i), _mm_unpacklo_epi8(bytes, zero)));
        Store(pSum + i + 8, _mm_add_epi16(Load(pSum + i + 8), _mm_unpackhi_epi8(bytes, zero)));
    }
}

// The window moved down one row: pOut = pPrevious + pEntering - pLeaving.
void SlideBytes(uint16_t* pOut, const uint16_t* pPrevious, const uint8_t* pEntering, const uint8_t* pLeaving,
                size_t pBytes) {
    const __m128i zero = _mm_setzero_si128();
    for (size_t i = 0; i < pBytes; i += 16) {
        const __m128i entering = Load(pEntering + i);
        const __m128i leaving = Load(pLeaving + i);
        const __m128i low = _mm_sub_epi16(_mm_unpacklo_epi8(entering, zero), _mm_unpacklo_epi8(leaving, zero));
        const __m128i high = _mm_sub_epi16(_mm_unpackhi_epi8(entering, zero), _mm_unpackhi_epi8(leaving, zero));
        Store(pOut + i, _mm_add_epi16(Load(pPrevious + i), low));
        Store(pOut + i + 8, _mm_add_epi16(Load(pPrevious + i + 8), high));
    }
}

void AddWords(int32_t* pSum, const uint16_t* pRow, size_t pLanes) {
    const __m128i zero = _mm_setzero_si128();
    for (size_t i = 0; i < pLanes; i += 8) {
        const __m128i words = Load(pRow + i);
        Store(pSum + i, _mm_add_epi32(Load(pSum + i), _mm_unpacklo_epi16(words, zero)));
        Store(pSum + i + 4, _mm_add_epi32(Load(pSum + i + 4), _mm_unpackhi_epi16(words, zero)));
    }
}

void SlideWords(int32_t* pOut, const int32_t* pPrevious, const uint16_t* pEntering, const uint16_t* pLeaving,
                size_t pLanes) {
    const __m128i zero = _mm_setzero_si128();
    for (size_t i = 0; i < pLanes; i += 8) {
        const __m128i entering = Load(pEntering + i);
        const __m128i leaving = Load(pLeaving + i);
        const __m128i low = _mm_sub_epi32(_mm_unpacklo_epi16(entering, zero), _mm_unpacklo_epi16(leaving, zero));
        const __m128i high = _mm_sub_epi32(_mm_unpackhi_epi16(entering, zero), _mm_unpackhi_epi16(leaving, zero));
        Store(pOut + i, _mm_add_epi32(Load(pPrevious + i), low));
        Store(pOut + i + 4, _mm_add_epi32(Load(pPrevious + i + 4), high));
    }
}

// The same for second-pass sums that fit 16 bits, eight lanes a step; the wrapping in
// between cancels out.
void AddWords(uint16_t* pSum, const uint16_t* pRow, size_t pLanes) {
    for (size_t i = 0; i < pLanes; i += 8) {
        Store(pSum + i, _mm_add_epi16(Load(pSum + i), Load(pRow + i)));
    }
}

void SlideWords(uint16_t* pOut, const uint16_t* pPrevious, const uint16_t* pEntering, const uint16_t* pLeaving,
                size_t pLanes) {
    for (size_t i = 0; i < pLanes; i += 8) {
        Store(pOut + i, _mm_add_epi16(Load(pPrevious + i), _mm_sub_epi16(Load(pEntering + i), Load(pLeaving + i))));
    }
}

void AddInts(int32_t* pSum, const uint16_t* pRow, size_t pLanes) {
    AddWords(pSum, pRow, pLanes);
}

void SlideIntsToMiddle(int32_t* pSum, const uint16_t* pEntering, const uint16_t* pLeaving, int32_t* pMiddle,
                       size_t pLanes, __m128 pToMiddle) {
    const __m128i zero = _mm_setzero_si128();
    for (size_t i = 0; i < pLanes; i += 8) {
        const __m128i entering = Load(pEntering + i);
        const __m128i leaving = Load(pLeaving + i);
        const __m128i low = _mm_add_epi32(
            Load(pSum + i), _mm_sub_epi32(_mm_unpacklo_epi16(entering, zero), _mm_unpacklo_epi16(leaving, zero)));
        const __m128i high = _mm_add_epi32(
            Load(pSum + i + 4), _mm_sub_epi32(_mm_unpackhi_epi16(entering, zero), _mm_unpackhi_epi16(leaving, zero)));
        Store(pSum + i, low);
        Store(pSum + i + 4, high);
        Store(pMiddle + i, _mm_cvtps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(low), pToMiddle)));
        Store(pMiddle + i + 4, _mm_cvtps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(high), pToMiddle)));
    }
}

void AddInts(int32_t* pSum, const int32_t* pRow, size_t pLanes) {
    for (size_t i = 0; i < pLanes; i += 4) {
        Store(pSum + i, _mm_add_epi32(Load(pSum + i), Load(pRow + i)));
    }
}

// The last vertical window moves down a row, and its sums, scaled to the fixed-point form
// held between the directions, go to pMiddle.
void SlideIntsToMiddle(int32_t* pSum, const int32_t* pEntering, const int32_t* pLeaving, int32_t* pMiddle,
                       size_t pLanes, __m128 pToMiddle) {
    for (size_t i = 0; i < pLanes; i += 4) {
        const __m128i sum = _mm_add_epi32(Load(pSum + i), _mm_sub_epi32(Load(pEntering + i), Load(pLeaving + i)));
        Store(pSum + i, sum);
        Store(pMiddle + i, _mm_cvtps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(sum), pToMiddle)));
    }
}

void ToMiddle(const int32_t* pSum, int32_t* pMiddle, size_t pLanes, __m128 pToMiddle) {
    for (size_t i = 0; i < pLanes; i += 4) {
        Store(pMiddle + i, _mm_cvtps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(Load(pSum + i)), pToMiddle)));
    }
}

// Repeats the first and last of pLength pixels pPad times outwards.
void RepeatBorders(int32_t* pLine, int pLength, int pPad) {
    const __m128i first = Load(pLine);
    const __m128i last = Load(pLine + static_cast<size_t>(pLength - 1) * 4);
    for (int i = 1; i <= pPad; ++i) {
        Store(pLine - static_cast<ptrdiff_t>(i) * 4, first);
        Store(pLine + static_cast<size_t>(pLength - 1 + i) * 4, last);
    }
}

// The three passes along a line whose pixel 0 is at pLine, padded by pPad (the sum of the
// radii), in one sweep. The line is extended once, before the first pass, so the three passes
// together equal one convolution of the edge-extended line. The second and third windows take
// the value entering them straight from the pass before, so only the values leaving them come
// back from memory: pFirst and pSecond are padded lines for the first two passes' sums, and the
// third's go to pOut (pLength pixels).
void BlurLine(int32_t* pLine, int32_t* pFirst, int32_t* pSecond, int32_t* pOut, int pLength,
              const std::array<int, 3>& pRadii, int pPad) {
    RepeatBorders(pLine, pLength, pPad);
    const int r1 = pRadii[0];
    const int r2 = pRadii[1];
    const int r3 = pRadii[2];
    const auto at = [](int32_t* pBase, int pIndex) { return pBase + static_cast<ptrdiff_t>(pIndex) * 4; };
    const auto windowSum = [&](int32_t* pBase, int pFrom, int pTo) {
        __m128i sum = _mm_setzero_si128();
        for (int k = pFrom; k <= pTo; ++k) {
            sum = _mm_add_epi32(sum, Load(at(pBase, k)));
        }
        return sum;
    };
    // The first window is centred on j, the second on j - r2, the third on j - r2 - r3.
    int j = -pPad + r1;
    __m128i first = windowSum(pLine, j - r1, j + r1);
    Store(at(pFirst, j), first);
    const auto stepFirst = [&] {
        ++j;
        first = _mm_add_epi32(first, _mm_sub_epi32(Load(at(pLine, j + r1)), Load(at(pLine, j - r1 - 1))));
        Store(at(pFirst, j), first);
    };
    while (j < -pPad + r1 + 2 * r2) {
        stepFirst();
    }
    __m128i second = windowSum(pFirst, j - 2 * r2, j);
    Store(at(pSecond, j - r2), second);
    const auto stepSecond = [&] {
        second = _mm_add_epi32(second, _mm_sub_epi32(first, Load(at(pFirst, j - 2 * r2 - 1))));
        Store(at(pSecond, j - r2), second);
    };
    while (j < -pPad + r1 + 2 * r2 + 2 * r3) {
        stepFirst();
        stepSecond();
    }
    __m128i third = windowSum(pSecond, j - r2 - 2 * r3, j - r2);
    Store(pOut, third);
    for (int x = 1; x < pLength; ++x) {
        stepFirst();
        stepSecond();
        third = _mm_add_epi32(third, _mm_sub_epi32(second, Load(at(pSecond, j - r2 - 2 * r3 - 1))));
        Store(at(pOut, x), third);
    }
}

// Blurs down the columns, then along the rows, streaming: each vertical pass keeps a ring of
// the rows its window spans, so a finished row runs along the row passes and leaves at once,
// and the whole picture is never held. Rows go top to bottom; edges repeat outwards.
// pLoad(y, row) writes premultiplied source row y as bytes; pStore(y, sums, scale) takes
// result row y as integer sums (pixel x at sums + 4 x) whose product with scale is 0..255.
template <typename Second, typename LoadRow, typename StoreRow>
void BlurStream(const Plan& plan, int pWidth, int pHeight, Workspace& work, std::vector<Second>& pSeconds,
                LoadRow& pLoad, StoreRow& pStore) {
    const int r1 = plan.radii[0];
    const int r2 = plan.radii[1];
    const int r3 = plan.radii[2];
    const int pad = plan.pad;
    // A window of radius r slides with the row that leaves it, so its ring holds 2 r + 2 rows.
    const int sourceRing = 2 * r1 + 2;
    const int firstRing = 2 * r2 + 2;
    const int secondRing = 2 * r3 + 2;
    const size_t lanes = static_cast<size_t>((pWidth + 3) / 4 * 4) * 4;

    work.sources.resize(lanes * sourceRing);
    work.firsts.resize(lanes * firstRing);
    pSeconds.resize(lanes * secondRing);
    work.thirds.resize(lanes);
    work.line.resize(lanes + static_cast<size_t>(2 * pad) * 4);
    work.firstLine.resize(work.line.size());
    work.secondLine.resize(work.line.size());
    work.result.resize(lanes);
    int32_t* middle = work.line.data() + static_cast<size_t>(pad) * 4;
    int32_t* firstLine = work.firstLine.data() + static_cast<size_t>(pad) * 4;
    int32_t* secondLine = work.secondLine.data() + static_cast<size_t>(pad) * 4;

    const auto sourceRow = [&](int pRow) {
        return work.sources.data() + Slot(std::clamp(pRow, 0, pHeight - 1), sourceRing) * lanes;
    };
    const auto firstRow = [&](int pRow) { return work.firsts.data() + Slot(pRow, firstRing) * lanes; };
    const auto secondRow = [&](int pRow) { return pSeconds.data() + Slot(pRow, secondRing) * lanes; };

    // Result row y needs second-pass rows y - r3 .. y + r3, which need first-pass rows
    // r2 further out, which need source rows r1 further still.
    const int firstOfFirsts = -(r2 + r3);
    const int firstOfSeconds = -r3;
    int loaded = -1;
    int nextFirst = firstOfFirsts;
    int nextSecond = firstOfSeconds;
    for (int y = 0; y < pHeight; ++y) {
        for (; nextSecond <= y + r3; ++nextSecond) {
            for (; nextFirst <= nextSecond + r2; ++nextFirst) {
                for (const int need = std::clamp(nextFirst + r1, 0, pHeight - 1); loaded < need;) {
                    ++loaded;
                    pLoad(loaded, sourceRow(loaded));
                }
                uint16_t* out = firstRow(nextFirst);
                if (nextFirst == firstOfFirsts) {
                    std::fill_n(out, lanes, uint16_t{0});
                    for (int j = nextFirst - r1; j <= nextFirst + r1; ++j) {
                        AddBytes(out, sourceRow(j), lanes);
                    }
                } else {
                    SlideBytes(out, firstRow(nextFirst - 1), sourceRow(nextFirst + r1), sourceRow(nextFirst - r1 - 1),
                               lanes);
                }
            }
            Second* out = secondRow(nextSecond);
            if (nextSecond == firstOfSeconds) {
                std::fill_n(out, lanes, Second{0});
                for (int j = nextSecond - r2; j <= nextSecond + r2; ++j) {
                    AddWords(out, firstRow(j), lanes);
                }
            } else {
                SlideWords(out, secondRow(nextSecond - 1), firstRow(nextSecond + r2), firstRow(nextSecond - r2 - 1),
                           lanes);
            }
        }
        if (y == 0) {
            std::fill(work.thirds.begin(), work.thirds.end(), 0);
            for (int j = -r3; j <= r3; ++j) {
                AddInts(work.thirds.data(), secondRow(j), lanes);
            }
            ToMiddle(work.thirds.data(), middle, lanes, plan.toMiddle);
        } else {
            SlideIntsToMiddle(work.thirds.data(), secondRow(y + r3), secondRow(y - r3 - 1), middle, lanes,
                              plan.toMiddle);
        }
        BlurLine(middle, firstLine, secondLine, work.result.data(), pWidth, plan.radii, pad);
        pStore(y, work.result.data(), plan.toResult);
    }
}

template <typename LoadRow, typename StoreRow>
void BlurStream(int pWidth, int pHeight, double pRadius, LoadRow pLoad, StoreRow pStore) {
    const Plan plan = MakePlan(pRadius);
    // A blur called from inside another's row callbacks gets buffers of its own.
    Workspace local;
    Workspace& work = tWorkspace.busy ? local : tWorkspace;
    work.busy = true;
    if (plan.narrowSeconds) {
        BlurStream(plan, pWidth, pHeight, work, work.narrowSeconds, pLoad, pStore);
    } else {
        BlurStream(plan, pWidth, pHeight, work, work.seconds, pLoad, pStore);
    }
    work.busy = false;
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

// A row of result sums to premultiplied bytes, rounded and saturated.
void StoreRow(const int32_t* pSums, uint8_t* pOut, int pWidth, __m128 pToResult) {
    const auto scaled = [&](int pX) {
        return _mm_cvtps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(Load(pSums + static_cast<size_t>(pX) * 4)), pToResult));
    };
    int x = 0;
    for (; x + 4 <= pWidth; x += 4) {
        const __m128i low = _mm_packs_epi32(scaled(x), scaled(x + 1));
        const __m128i high = _mm_packs_epi32(scaled(x + 2), scaled(x + 3));
        Store(pOut + static_cast<size_t>(x) * 4, _mm_packus_epi16(low, high));
    }
    for (; x < pWidth; ++x) {
        StoreBytes(pOut + static_cast<size_t>(x) * 4,
                   _mm_mul_ps(_mm_cvtepi32_ps(Load(pSums + static_cast<size_t>(x) * 4)), pToResult));
    }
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
    BlurStream(
        width, height, pRadius,
        [&](int pY, uint8_t* pRow) {
            const uint8_t* in = pSource.Row(pY);
            for (int x = 0; x < width; ++x) {
                const __m128 pixel = _mm_cvtepi32_ps(LoadBytes(in + x * 4));
                // Colour times alpha / 255, alpha kept.
                const __m128 alpha =
                    _mm_mul_ps(_mm_shuffle_ps(pixel, pixel, _MM_SHUFFLE(3, 3, 3, 3)), _mm_set1_ps(1.0f / 255.0f));
                StoreBytes(pRow + x * 4, _mm_or_ps(_mm_and_ps(alphaLane, pixel), _mm_andnot_ps(alphaLane, _mm_mul_ps(pixel, alpha))));
            }
        },
        [&](int pY, const int32_t* pSums, __m128 pToResult) {
            uint8_t* out = result.Row(pY);
            for (int x = 0; x < width; ++x, out += 4) {
                const __m128 pixel = _mm_mul_ps(_mm_cvtepi32_ps(Load(pSums + static_cast<size_t>(x) * 4)), pToResult);
                const float alpha = _mm_cvtss_f32(_mm_shuffle_ps(pixel, pixel, _MM_SHUFFLE(3, 3, 3, 3)));
                if (alpha < 0.5f) {
                    std::memset(out, 0, 4);
                    continue;
                }
                const __m128 straight = _mm_min_ps(_mm_mul_ps(pixel, _mm_set1_ps(255.0f / alpha)), _mm_set1_ps(255.0f));
                StoreBytes(out, _mm_or_ps(_mm_and_ps(alphaLane, pixel), _mm_andnot_ps(alphaLane, straight)));
            }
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
    const size_t rowBytes = static_cast<size_t>(pWidth) * 4;
    // Source rows are copied into the blur's own ring before any result row that needs them is
    // written, so in place is safe.
    BlurStream(
        pWidth, pHeight, pRadius,
        [&](int pY, uint8_t* pRow) { std::memcpy(pRow, pSource + static_cast<size_t>(pY) * rowBytes, rowBytes); },
        [&](int pY, const int32_t* pSums, __m128 pToResult) {
            StoreRow(pSums, pDestination + static_cast<size_t>(pY) * rowBytes, pWidth, pToResult);
        });
}

void Blur::BlurRows(int pWidth, int pHeight, double pRadius, const RowSource& pSource, const RowSink& pSink) {
    assert(pWidth >= 0 && pHeight >= 0);
    if (pWidth == 0 || pHeight == 0) {
        return;
    }
    std::vector<uint8_t> row(static_cast<size_t>(pWidth) * 4);
    if (pRadius <= 0) {
        for (int y = 0; y < pHeight; ++y) {
            pSource(y, row.data());
            pSink(y, row.data());
        }
        return;
    }
    BlurStream(pWidth, pHeight, pRadius, pSource, [&](int pY, const int32_t* pSums, __m128 pToResult) {
        StoreRow(pSums, row.data(), pWidth, pToResult);
        pSink(pY, row.data());
    });
}

}  // namespace engine
