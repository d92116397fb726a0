#include "engine/render/SpriteSampler.h"

#include <pixman.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/render/DrawCommand.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#define FIGURIO_SAMPLER_SSE2 1
#endif

namespace engine {

uint8_t ClipMask::At(int pTargetX, int pTargetY) const {
    if (pTargetX < area.x || pTargetY < area.y || pTargetX >= area.XMax() || pTargetY >= area.YMax()) {
        return 0;
    }
    return Row(pTargetY)[pTargetX - area.x];
}

RectInt Intersect(RectInt pA, RectInt pB) {
    const int x0 = std::max(pA.x, pB.x);
    const int y0 = std::max(pA.y, pB.y);
    const int x1 = std::min(pA.XMax(), pB.XMax());
    const int y1 = std::min(pA.YMax(), pB.YMax());
    if (x1 <= x0 || y1 <= y0) {
        return RectInt{x0, y0, 0, 0};
    }
    return RectInt{x0, y0, x1 - x0, y1 - y0};
}

RectInt Union(RectInt pA, RectInt pB) {
    if (pA.IsEmpty()) {
        return pB;
    }
    if (pB.IsEmpty()) {
        return pA;
    }
    const int x0 = std::min(pA.x, pB.x);
    const int y0 = std::min(pA.y, pB.y);
    return RectInt{x0, y0, std::max(pA.XMax(), pB.XMax()) - x0, std::max(pA.YMax(), pB.YMax()) - y0};
}

namespace SpriteSampler {
namespace {

constexpr float PLACEMENT_TOLERANCE = 1e-3f;
constexpr int PREFETCH_COLUMNS = 32;

void Composite(const TintedSprite& pSprite, const Matrix2D& pSpriteToTarget, RectInt pRegion,
               pixman_format_code_t pFormat, void* pOut, int pStride, bool pPadEdges) {
    assert(!pRegion.IsEmpty());
    pixman_image_t* destination =
        pixman_image_create_bits(pFormat, pRegion.width, pRegion.height, static_cast<uint32_t*>(pOut), pStride);
    if (pSprite.width == 0 || pSprite.height == 0) {
        pixman_image_composite32(PIXMAN_OP_CLEAR, destination, nullptr, destination, 0, 0, 0, 0, 0, 0,
                                 pRegion.width, pRegion.height);
        pixman_image_unref(destination);
        return;
    }
    // pixman reads the pixels but wants a writable pointer. Filtering treats the four channels
    // alike, so the pixels are labelled with pixman's native channel order (alpha stays the top
    // byte): that skips a conversion on every fetch and store.
    pixman_image_t* source = pixman_image_create_bits(
        PIXMAN_a8r8g8b8, pSprite.width, pSprite.height, const_cast<uint32_t*>(pSprite.pixels.data()),
        pSprite.width * 4);
    const Matrix2D inverse = pSpriteToTarget.Inverse();
    pixman_f_transform floating;
    pixman_f_transform_init_identity(&floating);
    floating.m[0][0] = inverse.a;
    floating.m[0][1] = inverse.c;
    floating.m[0][2] = inverse.tx;
    floating.m[1][0] = inverse.b;
    floating.m[1][1] = inverse.d;
    floating.m[1][2] = inverse.ty;
    pixman_transform fixed;
    pixman_transform_from_pixman_f_transform(&fixed, &floating);
    pixman_image_set_transform(source, &fixed);
    pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(source, pPadEdges ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE);
    // The region's origin goes in as the source offset, an exact integer step, so the fixed
    // point transform is the same for every region of one placement.
    pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, destination, pRegion.x, pRegion.y, 0, 0, 0, 0,
                             pRegion.width, pRegion.height);
    pixman_image_unref(source);
    pixman_image_unref(destination);
}

}  // namespace

namespace {

// Bilinear filtering in fixed point: sample positions in 1/65536 texel, weights in 1/256, the
// two passes kept exact and rounded once. Every target pixel's position comes from integers
// exactly (origin + x * step + y * step), never from a running sum begun at a region edge.
struct Placement {
    int64_t u0, v0;      // texel position of target pixel (0, 0), less half a texel
    int64_t dudx, dvdx;  // per target column
    int64_t dudy, dvdy;  // per target row
};

// pTargetToSprite is the inverse of the placement. The samples are taken at the target pixel
// centres, moved by (pOffsetX, pOffsetY) target pixels.
Placement MakePlacement(const Matrix2D& pTargetToSprite, double pOffsetX = 0, double pOffsetY = 0) {
    const Matrix2D& inverse = pTargetToSprite;
    const auto fixed = [](double pValue) { return static_cast<int64_t>(std::llround(pValue * 65536.0)); };
    Placement placement;
    placement.dudx = fixed(inverse.a);
    placement.dvdx = fixed(inverse.b);
    placement.dudy = fixed(inverse.c);
    placement.dvdy = fixed(inverse.d);
    // Half a weight step is added so that taking the top bits rounds to the nearest weight.
    const double x = 0.5 + pOffsetX;
    const double y = 0.5 + pOffsetY;
    placement.u0 = fixed(double(inverse.a) * x + double(inverse.c) * y + double(inverse.tx) - 0.5) + 128;
    placement.v0 = fixed(double(inverse.b) * x + double(inverse.d) * y + double(inverse.ty) - 0.5) + 128;
    return placement;
}

int64_t FloorDivide(int64_t pNumerator, int64_t pDenominator) {
    int64_t quotient = pNumerator / pDenominator;
    if (pNumerator % pDenominator != 0 && ((pNumerator < 0) != (pDenominator < 0))) {
        --quotient;
    }
    return quotient;
}

// Narrows pSpan to the columns c with pLow <= pBase + pStep * c <= pHigh.
void NarrowColumns(int64_t pBase, int64_t pStep, int64_t pLow, int64_t pHigh, ColumnSpan& pSpan) {
    int64_t first = 0;
    int64_t last = 0;
    if (pStep == 0) {
        if (pBase < pLow || pBase > pHigh) {
            pSpan.end = pSpan.begin;
        }
        return;
    }
    if (pStep > 0) {
        first = -FloorDivide(pBase - pLow, pStep);
        last = FloorDivide(pHigh - pBase, pStep);
    } else {
        first = -FloorDivide(pHigh - pBase, -pStep);
        last = FloorDivide(pBase - pLow, -pStep);
    }
    pSpan.begin = static_cast<int>(std::clamp<int64_t>(first, pSpan.begin, pSpan.end));
    pSpan.end = static_cast<int>(std::clamp<int64_t>(last + 1, pSpan.begin, pSpan.end));
}

inline uint32_t Texel(const TintedSprite& pSprite, int64_t pX, int64_t pY, bool pPad) {
    if (pPad) {
        pX = std::clamp<int64_t>(pX, 0, pSprite.width - 1);
        pY = std::clamp<int64_t>(pY, 0, pSprite.height - 1);
    } else if (pX < 0 || pY < 0 || pX >= pSprite.width || pY >= pSprite.height) {
        return 0;
    }
    return pSprite.pixels[static_cast<size_t>(pY) * pSprite.width + static_cast<size_t>(pX)];
}

// One filtered pixel from its four texels (top-left, top-right, bottom-left, bottom-right).
inline uint32_t FilterScalar(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, uint32_t pWx, uint32_t pWy) {
    uint32_t out = 0;
    for (int channel = 0; channel < 4; ++channel) {
        const auto c = [channel](uint32_t pPixel) { return (pPixel >> (8 * channel)) & 0xFF; };
        const uint32_t top = c(p00) * (256 - pWx) + c(p10) * pWx;
        const uint32_t bottom = c(p01) * (256 - pWx) + c(p11) * pWx;
        out |= ((top * (256 - pWy) + bottom * pWy + 32768) >> 16) << (8 * channel);
    }
    return out;
}

#if FIGURIO_SAMPLER_SSE2
// (256 - w) in the low four 16-bit lanes and w in the high four.
inline __m128i WeightPairEpi16(uint32_t pWeight) {
    const __m128i pair = _mm_cvtsi32_si128(static_cast<int>((256 - pWeight) | (pWeight << 16)));
    const __m128i doubled = _mm_unpacklo_epi16(pair, pair);
    return _mm_unpacklo_epi32(doubled, doubled);
}

// The same arithmetic as FilterScalar, the four channels as 32-bit lanes before narrowing.
// pTop and pBottom hold two texels each (left, right).
inline __m128i FilterChannelsSse2(__m128i pTop, __m128i pBottom, uint32_t pWx, uint32_t pWy) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i horizontal = WeightPairEpi16(pWx);
    const __m128i top = _mm_mullo_epi16(_mm_unpacklo_epi8(pTop, zero), horizontal);
    const __m128i bottom = _mm_mullo_epi16(_mm_unpacklo_epi8(pBottom, zero), horizontal);
    // Left and right halves summed: the top row in the low half, the bottom row in the high.
    const __m128i rows = _mm_add_epi16(_mm_unpacklo_epi64(top, bottom), _mm_unpackhi_epi64(top, bottom));
    const __m128i vertical = WeightPairEpi16(pWy);
    const __m128i low = _mm_mullo_epi16(rows, vertical);
    const __m128i high = _mm_mulhi_epu16(rows, vertical);
    const __m128i topProducts = _mm_unpacklo_epi16(low, high);
    const __m128i bottomProducts = _mm_unpackhi_epi16(low, high);
    return _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(topProducts, bottomProducts), _mm_set1_epi32(32768)), 16);
}

inline uint32_t FilterSse2(__m128i pTop, __m128i pBottom, uint32_t pWx, uint32_t pWy) {
    const __m128i packed = _mm_packs_epi32(FilterChannelsSse2(pTop, pBottom, pWx, pWy), _mm_setzero_si128());
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(packed, packed)));
}
#endif

// One sample at texel position (pU, pV) in the fixed point of Placement, wherever it falls.
uint32_t SampleAnywhere(const TintedSprite& pSprite, int64_t pU, int64_t pV, bool pPadEdges) {
    const int64_t i0 = pU >> 16;
    const int64_t j0 = pV >> 16;
    if (!pPadEdges && (i0 < -1 || j0 < -1 || i0 >= pSprite.width || j0 >= pSprite.height)) {
        return 0;
    }
    const uint32_t wx = static_cast<uint32_t>((pU >> 8) & 0xFF);
    const uint32_t wy = static_cast<uint32_t>((pV >> 8) & 0xFF);
    const uint32_t p00 = Texel(pSprite, i0, j0, pPadEdges);
    const uint32_t p10 = Texel(pSprite, i0 + 1, j0, pPadEdges);
    const uint32_t p01 = Texel(pSprite, i0, j0 + 1, pPadEdges);
    const uint32_t p11 = Texel(pSprite, i0 + 1, j0 + 1, pPadEdges);
#if FIGURIO_SAMPLER_SSE2
    return FilterSse2(_mm_set_epi32(0, 0, static_cast<int>(p10), static_cast<int>(p00)),
                      _mm_set_epi32(0, 0, static_cast<int>(p11), static_cast<int>(p01)), wx, wy);
#else
    return FilterScalar(p00, p10, p01, p11, wx, wy);
#endif
}

// The columns of pInterior, whose samples all have their four texels on the sprite.
void SampleInterior(const TintedSprite& pSprite, const Placement& pPlacement, int64_t pRowU, int64_t pRowV,
                    ColumnSpan pInterior, uint32_t* pOut) {
    const int64_t width = pSprite.width;
    const uint32_t* pixels = pSprite.pixels.data();
    int64_t u = pRowU + pPlacement.dudx * pInterior.begin;
    int64_t v = pRowV + pPlacement.dvdx * pInterior.begin;
    // A turned layer is read across its rows, which the processor cannot predict: the texels
    // PREFETCH_COLUMNS samples ahead are asked for while these are filtered.
    const int64_t aheadU = pPlacement.dudx * PREFETCH_COLUMNS;
    const int64_t aheadV = pPlacement.dvdx * PREFETCH_COLUMNS;
    const int64_t lastI = width - 1;
    const int64_t lastJ = std::max<int64_t>(pSprite.height - 2, 0);
    const auto prefetch = [&](int64_t pU, int64_t pV) {
        const int64_t i = std::clamp<int64_t>((pU + aheadU) >> 16, 0, lastI);
        const int64_t j = std::clamp<int64_t>((pV + aheadV) >> 16, 0, lastJ);
        __builtin_prefetch(pixels + j * width + i);
        __builtin_prefetch(pixels + (j + 1) * width + i);
    };
    const auto topLeft = [&](int64_t pU, int64_t pV) { return pixels + (pV >> 16) * width + (pU >> 16); };
    const auto weight = [](int64_t pPosition) { return static_cast<uint32_t>((pPosition >> 8) & 0xFF); };
    int column = pInterior.begin;
#if FIGURIO_SAMPLER_SSE2
    const __m128i zero = _mm_setzero_si128();
    const auto load = [](const uint32_t* pTexels) {
        return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pTexels));
    };
    // Two samples a step share the narrowing and the store.
    for (; column + 2 <= pInterior.end; column += 2) {
        prefetch(u, v);
        const int64_t u1 = u + pPlacement.dudx;
        const int64_t v1 = v + pPlacement.dvdx;
        const uint32_t* first = topLeft(u, v);
        const uint32_t* second = topLeft(u1, v1);
        const __m128i upper0 = load(first);
        const __m128i lower0 = load(first + width);
        const __m128i upper1 = load(second);
        const __m128i lower1 = load(second + width);
        const __m128i any = _mm_or_si128(_mm_or_si128(upper0, lower0), _mm_or_si128(upper1, lower1));
        // Layers are mostly transparent margin; clear texels filter to clear.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(any, zero)) == 0xFFFF) {
            pOut[column] = 0;
            pOut[column + 1] = 0;
        } else {
            const __m128i packed = _mm_packs_epi32(FilterChannelsSse2(upper0, lower0, weight(u), weight(v)),
                                                   FilterChannelsSse2(upper1, lower1, weight(u1), weight(v1)));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(pOut + column), _mm_packus_epi16(packed, packed));
        }
        u = u1 + pPlacement.dudx;
        v = v1 + pPlacement.dvdx;
    }
#endif
    for (; column < pInterior.end; ++column, u += pPlacement.dudx, v += pPlacement.dvdx) {
        prefetch(u, v);
        const uint32_t* top = topLeft(u, v);
#if FIGURIO_SAMPLER_SSE2
        pOut[column] = FilterSse2(load(top), load(top + width), weight(u), weight(v));
#else
        pOut[column] = FilterScalar(top[0], top[1], top[width], top[width + 1], weight(u), weight(v));
#endif
    }
}

// Samples target row pY across pRegion's columns into pOut (indexed from the region's left
// edge) and returns the columns written: those the sprite reaches, all of them with pPadEdges.
ColumnSpan SampleRow(const TintedSprite& pSprite, const Placement& pPlacement, int pY, RectInt pRegion,
                     bool pPadEdges, uint32_t* pOut) {
    const int64_t width = pSprite.width;
    const int64_t height = pSprite.height;
    const int64_t rowU = pPlacement.u0 + pPlacement.dudx * pRegion.x + pPlacement.dudy * pY;
    const int64_t rowV = pPlacement.v0 + pPlacement.dvdx * pRegion.x + pPlacement.dvdy * pY;
    ColumnSpan span{0, pRegion.width};
    if (!pPadEdges) {
        // Past the texel before the first and the last one, a sample is transparent.
        NarrowColumns(rowU, pPlacement.dudx, -65536, width * 65536 - 1, span);
        NarrowColumns(rowV, pPlacement.dvdx, -65536, height * 65536 - 1, span);
    }
    // Inside the interior every sample has all four texels on the sprite; the columns around
    // it (at most a few at each end) take the careful path.
    ColumnSpan interior = span;
    NarrowColumns(rowU, pPlacement.dudx, 0, (width - 1) * 65536 - 1, interior);
    NarrowColumns(rowV, pPlacement.dvdx, 0, (height - 1) * 65536 - 1, interior);
    for (int column = span.begin; column < interior.begin; ++column) {
        pOut[column] =
            SampleAnywhere(pSprite, rowU + pPlacement.dudx * column, rowV + pPlacement.dvdx * column, pPadEdges);
    }
    SampleInterior(pSprite, pPlacement, rowU, rowV, interior, pOut);
    for (int column = interior.end; column < span.end; ++column) {
        pOut[column] =
            SampleAnywhere(pSprite, rowU + pPlacement.dudx * column, rowV + pPlacement.dvdx * column, pPadEdges);
    }
    return span;
}

// Bilinear filtering alone keeps a sprite's look down to half its size; smaller, it would skip
// texels, dropping thin lines and small features and speckling edges. A smaller placement is
// drawn as an area filter instead: each target pixel is the mean of a grid of bilinear
// samples spread over it, about one a texel. They are read from the halving of the sprite
// (SpriteLevels) with four to eight texels across a target pixel: a bilinear sample reaches
// one texel either side, which at that density widens a pixel's footprint by a quarter at
// most, and the samples a pixel takes stay bounded however far the sprite is shrunk.
struct Shrink {
    int level = 0;
    int columns = 1;  // the sample grid within one target pixel
    int rows = 1;
};

constexpr float PLAIN_LIMIT = 2.0f + 1e-3f;
constexpr int LEVELS_FINER = 2;
constexpr int MAX_GRID = 16;

// None when plain bilinear filtering serves.
std::optional<Shrink> ShrinkOf(const TintedSprite& pSprite, const Matrix2D& pTargetToSprite, bool pPadEdges) {
    // Texels crossed by one step along a target row and down a target column.
    const float across = std::hypot(pTargetToSprite.a, pTargetToSprite.b);
    const float down = std::hypot(pTargetToSprite.c, pTargetToSprite.d);
    // A padded fill is one colour to its edges: finer sampling would change nothing.
    if (pPadEdges || !(std::max(across, down) > PLAIN_LIMIT)) {
        return std::nullopt;
    }
    Shrink shrink;
    shrink.level = std::clamp(static_cast<int>(std::floor(std::log2(std::min(across, down)))) - LEVELS_FINER, 0,
                              SpriteLevels::Count(pSprite) - 1);
    const float texel = std::ldexp(1.0f, shrink.level);
    const auto grid = [&](float pTexels) {
        return std::clamp(static_cast<int>(std::ceil(pTexels / texel - 1e-3f)), 1, MAX_GRID);
    };
    shrink.columns = grid(across);
    shrink.rows = grid(down);
    return shrink;
}

// The inverse placement of level pLevel: level texels are 2^level sprite texels.
Matrix2D LevelInverse(const Matrix2D& pTargetToSprite, int pLevel) {
    const float scale = std::ldexp(1.0f, -pLevel);
    return Matrix2D::Scaling({scale, scale}) * pTargetToSprite;
}

void ResampleShrunk(const TintedSprite& pSprite, const Matrix2D& pTargetToSprite, const Shrink& pShrink,
                    RectInt pRegion, uint32_t* pOut, ColumnSpan* pRowSpans) {
    const TintedSprite& level = pShrink.level == 0 ? pSprite : pSprite.levels.Get(pSprite, pShrink.level);
    const Matrix2D inverse = LevelInverse(pTargetToSprite, pShrink.level);
    std::vector<Placement> samples;
    for (int j = 0; j < pShrink.rows; ++j) {
        for (int i = 0; i < pShrink.columns; ++i) {
            samples.push_back(MakePlacement(inverse, (i + 0.5) / pShrink.columns - 0.5, (j + 0.5) / pShrink.rows - 0.5));
        }
    }
    const uint32_t count = static_cast<uint32_t>(samples.size());
    // round(sum / count) as a multiplication: exact for every sum of up to 256 bytes.
    const uint64_t reciprocal = ((uint64_t{1} << 24) + count - 1) / count;
    const size_t width = static_cast<size_t>(pRegion.width);
    std::vector<uint32_t> sample(width);
    // A sum per channel, 16 bits each: MAX_GRID squared samples of 255 still fit.
    static_assert(MAX_GRID * MAX_GRID * 255 < 65536);
    std::vector<uint16_t> sums(width * 4 + 8);
    for (int row = 0; row < pRegion.height; ++row) {
        ColumnSpan reached{pRegion.width, 0};
        std::fill(sums.begin(), sums.end(), uint16_t{0});
        for (const Placement& placement : samples) {
            const ColumnSpan span = SampleRow(level, placement, pRegion.y + row, pRegion, false, sample.data());
            if (span.begin >= span.end) {
                continue;
            }
            reached.begin = std::min(reached.begin, span.begin);
            reached.end = std::max(reached.end, span.end);
            int column = span.begin;
#if FIGURIO_SAMPLER_SSE2
            const __m128i zero = _mm_setzero_si128();
            for (; column + 2 <= span.end; column += 2) {
                const __m128i pair = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(sample.data() + column));
                auto* sum = reinterpret_cast<__m128i*>(sums.data() + static_cast<size_t>(column) * 4);
                _mm_storeu_si128(sum, _mm_add_epi16(_mm_loadu_si128(sum), _mm_unpacklo_epi8(pair, zero)));
            }
#endif
            for (; column < span.end; ++column) {
                uint16_t* sum = sums.data() + static_cast<size_t>(column) * 4;
                const uint32_t pixel = sample[static_cast<size_t>(column)];
                for (int channel = 0; channel < 4; ++channel) {
                    sum[channel] = static_cast<uint16_t>(sum[channel] + PremultipliedPixel::Channel(pixel, channel));
                }
            }
        }
        if (reached.begin >= reached.end) {
            reached = ColumnSpan{};
        }
        uint32_t* out = pOut + static_cast<size_t>(row) * width;
        if (pRowSpans != nullptr) {
            pRowSpans[row] = reached;
        } else {
            std::fill(out, out + reached.begin, 0u);
            std::fill(out + reached.end, out + width, 0u);
        }
        for (int column = reached.begin; column < reached.end; ++column) {
            const uint16_t* sum = sums.data() + static_cast<size_t>(column) * 4;
            const auto mean = [&](int pChannel) {
                return static_cast<uint8_t>(((sum[pChannel] + count / 2) * reciprocal) >> 24);
            };
            out[column] = PremultipliedPixel::Pack(mean(0), mean(1), mean(2), mean(3));
        }
    }
}

}  // namespace

void Resample(const TintedSprite& pSprite, const Matrix2D& pSpriteToTarget, RectInt pRegion, uint32_t* pOut,
              bool pPadEdges, ColumnSpan* pRowSpans) {
    assert(!pRegion.IsEmpty());
    if (pSprite.width == 0 || pSprite.height == 0) {
        if (pRowSpans != nullptr) {
            std::fill(pRowSpans, pRowSpans + pRegion.height, ColumnSpan{});
        } else {
            std::fill(pOut, pOut + static_cast<size_t>(pRegion.width) * pRegion.height, 0u);
        }
        return;
    }
    const Matrix2D inverse = pSpriteToTarget.Inverse();
    if (const std::optional<Shrink> shrink = ShrinkOf(pSprite, inverse, pPadEdges)) {
        ResampleShrunk(pSprite, inverse, *shrink, pRegion, pOut, pRowSpans);
        return;
    }
    const Placement placement = MakePlacement(inverse);
    for (int row = 0; row < pRegion.height; ++row) {
        uint32_t* out = pOut + static_cast<size_t>(row) * pRegion.width;
        const ColumnSpan span = SampleRow(pSprite, placement, pRegion.y + row, pRegion, pPadEdges, out);
        if (pRowSpans != nullptr) {
            pRowSpans[row] = span;
        } else {
            std::fill(out, out + span.begin, 0u);
            std::fill(out + span.end, out + pRegion.width, 0u);
        }
    }
}

void ResampleAlpha(const TintedSprite& pSprite, const Matrix2D& pSpriteToTarget, RectInt pRegion, uint8_t* pOut,
                   int pStride) {
    assert(pStride % 4 == 0 && pStride >= pRegion.width);
    if (pSprite.width > 0 && pSprite.height > 0 && ShrinkOf(pSprite, pSpriteToTarget.Inverse(), false)) {
        // A mask shrunk as far as the layers it clips is filtered the same way, so that their
        // edges stay together.
        std::vector<uint32_t> pixels(static_cast<size_t>(pRegion.width) * pRegion.height);
        Resample(pSprite, pSpriteToTarget, pRegion, pixels.data());
        for (int y = 0; y < pRegion.height; ++y) {
            for (int x = 0; x < pRegion.width; ++x) {
                pOut[static_cast<size_t>(y) * pStride + x] =
                    PremultipliedPixel::Alpha(pixels[static_cast<size_t>(y) * pRegion.width + x]);
            }
        }
        return;
    }
    Composite(pSprite, pSpriteToTarget, pRegion, PIXMAN_a8, pOut, pStride, false);
}

bool IsIntegerTranslation(const Matrix2D& pTransform, int& pOffsetX, int& pOffsetY) {
    const auto near = [](float pValue, float pTarget) { return std::fabs(pValue - pTarget) <= 1e-5f; };
    if (!near(pTransform.a, 1) || !near(pTransform.d, 1) || !near(pTransform.b, 0) || !near(pTransform.c, 0)) {
        return false;
    }
    const float x = std::round(pTransform.tx);
    const float y = std::round(pTransform.ty);
    if (std::fabs(pTransform.tx - x) > PLACEMENT_TOLERANCE || std::fabs(pTransform.ty - y) > PLACEMENT_TOLERANCE) {
        return false;
    }
    if (std::fabs(x) > 1e8f || std::fabs(y) > 1e8f) {
        return false;
    }
    pOffsetX = static_cast<int>(x);
    pOffsetY = static_cast<int>(y);
    return true;
}

RectInt CoveredBounds(const TintedSprite& pSprite, const Matrix2D& pSpriteToTarget, bool pIntegerPlacement,
                      bool pPadEdges) {
    if (pSprite.width == 0 || pSprite.height == 0) {
        return RectInt{};
    }
    float margin = pIntegerPlacement || pPadEdges ? 0.0f : 1.0f;
    if (!pIntegerPlacement) {
        if (const std::optional<Shrink> shrink = ShrinkOf(pSprite, pSpriteToTarget.Inverse(), pPadEdges)) {
            // A level texel reaches half a texel past its level's edge, which lies up to one
            // texel past the sprite's; the sample grid spreads half a target pixel about each
            // pixel centre.
            const Matrix2D inverse = pSpriteToTarget.Inverse();
            const float pixel = std::max(std::hypot(inverse.a, inverse.b), std::hypot(inverse.c, inverse.d));
            margin = 1.5f * std::ldexp(1.0f, shrink->level) + 0.5f * pixel + 1.0f;
        }
    }
    const Vector2 corners[4] = {
        pSpriteToTarget.Apply({-margin, -margin}),
        pSpriteToTarget.Apply({pSprite.width + margin, -margin}),
        pSpriteToTarget.Apply({-margin, pSprite.height + margin}),
        pSpriteToTarget.Apply({pSprite.width + margin, pSprite.height + margin}),
    };
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vector2& corner : corners) {
        x0 = std::min(x0, corner.x);
        x1 = std::max(x1, corner.x);
        y0 = std::min(y0, corner.y);
        y1 = std::max(y1, corner.y);
    }
    // Far off-target placements are clamped before the integer conversion.
    static constexpr float LIMIT = 1 << 28;
    const auto clampCoordinate = [](float pValue) { return std::clamp(pValue, -LIMIT, LIMIT); };
    int left, top, right, bottom;
    if (pPadEdges && !pIntegerPlacement) {
        // A pixel belongs to a padded fill when its centre does.
        left = static_cast<int>(std::round(clampCoordinate(x0)));
        top = static_cast<int>(std::round(clampCoordinate(y0)));
        right = static_cast<int>(std::round(clampCoordinate(x1)));
        bottom = static_cast<int>(std::round(clampCoordinate(y1)));
    } else {
        left = static_cast<int>(std::floor(clampCoordinate(x0) + PLACEMENT_TOLERANCE));
        top = static_cast<int>(std::floor(clampCoordinate(y0) + PLACEMENT_TOLERANCE));
        right = static_cast<int>(std::ceil(clampCoordinate(x1) - PLACEMENT_TOLERANCE));
        bottom = static_cast<int>(std::ceil(clampCoordinate(y1) - PLACEMENT_TOLERANCE));
    }
    return RectInt{left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

}  // namespace SpriteSampler
}  // namespace engine
