#include "engine/ui/UiBlur.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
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

    // Shrink by averaging each factor x factor block (premultiplied, so clear pixels add no
    // colour), four channel sums a small pixel.
    std::vector<uint8_t> small(static_cast<size_t>(smallWidth) * smallHeight * 4);
    // Sums in 16-bit lanes, two pixels a step: a block is at most 16 x 16 pixels of 255.
    std::vector<uint16_t> sums(static_cast<size_t>(smallWidth) * 8);
    const __m128i zero = _mm_setzero_si128();
    const auto sumAt = [&](int pSmallX) { return reinterpret_cast<__m128i*>(&sums[static_cast<size_t>(pSmallX) * 8]); };
    for (int sy = 0; sy < smallHeight; ++sy) {
        std::fill(sums.begin(), sums.end(), uint16_t{0});
        const int rowsBegin = y0 + sy * factor;
        const int rowsEnd = std::min(y1, rowsBegin + factor);
        for (int y = rowsBegin; y < rowsEnd; ++y) {
            const uint32_t* row = pTarget.Row(y) + x0;
            for (int sx = 0; sx < smallWidth; ++sx) {
                __m128i sum = _mm_loadu_si128(sumAt(sx));
                int x = sx * factor;
                const int end = std::min(width, x + factor);
                for (; x + 2 <= end; x += 2) {
                    sum = _mm_add_epi16(sum, _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + x)), zero));
                }
                if (x < end) {
                    sum = _mm_add_epi16(sum, _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(row[x])), zero));
                }
                _mm_storeu_si128(sumAt(sx), sum);
            }
        }
        const int rows = rowsEnd - rowsBegin;
        uint8_t* out = &small[static_cast<size_t>(sy) * smallWidth * 4];
        for (int sx = 0; sx < smallWidth; ++sx) {
            const int count = (std::min(width, (sx + 1) * factor) - sx * factor) * rows;
            const __m128i pair = _mm_loadu_si128(sumAt(sx));
            const __m128i total = _mm_add_epi32(_mm_unpacklo_epi16(pair, zero), _mm_unpackhi_epi16(pair, zero));
            const __m128 average = _mm_mul_ps(_mm_cvtepi32_ps(total), _mm_set1_ps(1.0f / static_cast<float>(count)));
            const __m128i words = _mm_packs_epi32(_mm_cvtps_epi32(average), zero);
            const int packed = _mm_cvtsi128_si32(_mm_packus_epi16(words, zero));
            std::memcpy(out + sx * 4, &packed, 4);
        }
    }
    // Gaussian blurs in a row add their variances, so the iterations are one blur.
    Blur::BlurPremultiplied(small.data(), small.data(), smallWidth, smallHeight,
                            ITERATION_RADIUS * std::sqrt(static_cast<double>(_iterations)));

    // Grow back bilinearly (weights in 1/128, so a widened channel fits 16 bits) and mix with
    // the sharp picture. Each small row is widened once; a target row then mixes the two
    // widened rows around it.
    struct Tap {
        int first;
        int second;
        int16_t weight;  // of the second, 0..128
    };
    const auto taps = [factor](int pCount, int pSmallCount) {
        std::vector<Tap> result(static_cast<size_t>(pCount));
        for (int i = 0; i < pCount; ++i) {
            const float position = std::clamp((static_cast<float>(i) + 0.5f) / static_cast<float>(factor) - 0.5f,
                                              0.0f, static_cast<float>(pSmallCount - 1));
            const int first = static_cast<int>(position);
            result[static_cast<size_t>(i)] = Tap{first, std::min(pSmallCount - 1, first + 1),
                                                 static_cast<int16_t>(std::lround((position - first) * 128.0f))};
        }
        return result;
    };
    const std::vector<Tap> columns = taps(width, smallWidth);
    const std::vector<Tap> rows = taps(height, smallHeight);
    // Two spare lanes at the end let the mixing loop read whole pairs of pixels.
    const size_t widenedLength = static_cast<size_t>(width + 1) * 4;
    const auto widen = [&](int pSmallRow, std::vector<int16_t>& pOut) {
        const uint8_t* in = &small[static_cast<size_t>(pSmallRow) * smallWidth * 4];
        const auto pixel = [in](int pX) {
            int bytes;
            std::memcpy(&bytes, in + pX * 4, 4);
            return _mm_unpacklo_epi8(_mm_cvtsi32_si128(bytes), _mm_setzero_si128());
        };
        for (int x = 0; x < width; ++x) {
            const Tap tap = columns[static_cast<size_t>(x)];
            const __m128i value = _mm_add_epi16(_mm_mullo_epi16(pixel(tap.first), _mm_set1_epi16(static_cast<int16_t>(128 - tap.weight))),
                                                _mm_mullo_epi16(pixel(tap.second), _mm_set1_epi16(tap.weight)));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(&pOut[static_cast<size_t>(x) * 4]), value);
        }
    };
    std::vector<int16_t> upper(widenedLength, 0);
    std::vector<int16_t> lower(widenedLength, 0);
    int upperRow = -1;
    int lowerRow = -1;
    const auto mix = static_cast<int16_t>(std::lround(_interpolation * 256));
    const __m128i keepSharp = _mm_set1_epi16(static_cast<int16_t>(256 - mix));
    const __m128i takeBlurred = _mm_set1_epi16(mix);
    for (int y = 0; y < height; ++y) {
        const Tap tap = rows[static_cast<size_t>(y)];
        if (upperRow != tap.first) {
            if (lowerRow == tap.first) {
                std::swap(upper, lower);
                std::swap(upperRow, lowerRow);
            } else {
                widen(tap.first, upper);
                upperRow = tap.first;
            }
        }
        if (lowerRow != tap.second) {
            widen(tap.second, lower);
            lowerRow = tap.second;
        }
        const __m128i weights = _mm_set_epi16(tap.weight, static_cast<int16_t>(128 - tap.weight), tap.weight,
                                              static_cast<int16_t>(128 - tap.weight), tap.weight,
                                              static_cast<int16_t>(128 - tap.weight), tap.weight,
                                              static_cast<int16_t>(128 - tap.weight));
        uint32_t* row = pTarget.Row(y0 + y) + x0;
        // Two pixels a step: blurred = (upper * (128 - w) + lower * w) / 16384, then
        // (sharp * (256 - mix) + blurred * mix) / 256, then no colour above its alpha.
        for (int x = 0; x < width; x += 2) {
            const __m128i up = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&upper[static_cast<size_t>(x) * 4]));
            const __m128i down = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&lower[static_cast<size_t>(x) * 4]));
            const __m128i first = _mm_madd_epi16(_mm_unpacklo_epi16(up, down), weights);
            const __m128i second = _mm_madd_epi16(_mm_unpackhi_epi16(up, down), weights);
            const __m128i round = _mm_set1_epi32(8192);
            const __m128i blurred = _mm_packs_epi32(_mm_srai_epi32(_mm_add_epi32(first, round), 14),
                                                    _mm_srai_epi32(_mm_add_epi32(second, round), 14));
            const bool pair = x + 1 < width;
            const __m128i sharpBytes = pair ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + x))
                                            : _mm_cvtsi32_si128(static_cast<int>(row[x]));
            const __m128i sharp = _mm_unpacklo_epi8(sharpBytes, zero);
            __m128i value = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(sharp, keepSharp),
                                                                       _mm_mullo_epi16(blurred, takeBlurred)),
                                                         _mm_set1_epi16(128)),
                                           8);
            const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(value, 0xFF), 0xFF);
            value = _mm_min_epi16(value, alpha);
            const __m128i packed = _mm_packus_epi16(value, value);
            if (pair) {
                _mm_storel_epi64(reinterpret_cast<__m128i*>(row + x), packed);
            } else {
                row[x] = static_cast<uint32_t>(_mm_cvtsi128_si32(packed));
            }
        }
    }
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
