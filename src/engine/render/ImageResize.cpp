/*
 * Scales a picture in two separable passes over floats, across and then down. MakeTaps works out
 * for each axis which source pixels lie under an output pixel and with what weight. AreaResize
 * then resamples source rows across on demand into a small ring of rows and sums those rows into
 * output rows. Colour is carried multiplied by alpha through both passes and divided out once at
 * the end. FitWithin only computes a size, which a caller can pass to AreaResize.
 */
#include "engine/render/ImageResize.h"

#include <emmintrin.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// The source pixels under each output pixel of one axis and how much of each is covered;
// the weights of one output pixel sum to one.
struct Taps {
    std::vector<int> first;   // per output pixel
    std::vector<int> count;   // per output pixel
    std::vector<int> offset;  // into `weights`, per output pixel
    std::vector<float> weights;
};

// Output pixel i covers the source interval from i * scale to (i + 1) * scale, and each source
// pixel weighs the share of that interval it fills. With 5 source pixels and 2 outputs the scale
// is 2.5: output 0 takes pixels 0, 1, 2 with weights 0.4, 0.4, 0.2, and output 1 takes pixels 2,
// 3, 4 with 0.2, 0.4, 0.4. Both sizes must be above zero.
Taps MakeTaps(int pSource, int pTarget) {
    Taps taps;
    taps.first.resize(pTarget);
    taps.count.resize(pTarget);
    taps.offset.resize(pTarget);
    const double scale = static_cast<double>(pSource) / pTarget;
    for (int i = 0; i < pTarget; ++i) {
        const double begin = i * scale;
        const double end = std::min<double>(pSource, (i + 1) * scale);
        const int first = std::min(pSource - 1, static_cast<int>(std::floor(begin)));
        // The end is exclusive, hence the minus one: an interval ending at exactly 3 stops at
        // pixel 2. The clamps keep rounding from leaving the source or giving a count of zero.
        const int last = std::max(first, std::min(pSource - 1, static_cast<int>(std::ceil(end)) - 1));
        taps.first[i] = first;
        taps.count[i] = last - first + 1;
        taps.offset[i] = static_cast<int>(taps.weights.size());
        const double span = end - begin;
        for (int s = first; s <= last; ++s) {
            const double covered = std::min<double>(s + 1, end) - std::max<double>(s, begin);
            taps.weights.push_back(static_cast<float>(std::max(0.0, covered) / span));
        }
    }
    return taps;
}

}  // namespace

ImageSize ImageResize::FitWithin(ImageSize pSource, int pMaxSide) {
    if (pMaxSide <= 0 || (pSource.width <= pMaxSide && pSource.height <= pMaxSide)) {
        return pSource;
    }
    // The longer side sets the scale: 4000 x 3000 within 1000 gives 0.25 and so 1000 x 750. A very
    // thin picture could round to zero, so 1 x 5000 within 100 is held at a width of 1.
    const double scale = static_cast<double>(pMaxSide) / std::max(pSource.width, pSource.height);
    const int width = std::clamp(static_cast<int>(std::lround(pSource.width * scale)), 1, pMaxSide);
    const int height = std::clamp(static_cast<int>(std::lround(pSource.height * scale)), 1, pMaxSide);
    return ImageSize{width, height};
}

Texture ImageResize::AreaResize(const Texture& pSource, int pWidth, int pHeight) {
    assert(pWidth > 0 && pHeight > 0 && !pSource.IsEmpty());
    if (pWidth == pSource.Width() && pHeight == pSource.Height()) {
        return Texture(pWidth, pHeight, pSource.Pixels());
    }
    const int sourceWidth = pSource.Width();
    const int sourceHeight = pSource.Height();
    const Taps across = MakeTaps(sourceWidth, pWidth);
    const Taps down = MakeTaps(sourceHeight, pHeight);

    // Source rows resampled across, premultiplied, four floats a pixel, kept in a ring: the
    // rows under one output row are consecutive and neighbouring output rows share at most
    // one, so each source row is resampled once.
    int ringSize = 1;
    // One slot more than the largest tap count, so the consecutive rows under one output row never
    // share a slot (row % ringSize).
    for (int count : down.count) {
        ringSize = std::max(ringSize, count + 1);
    }
    const size_t rowFloats = static_cast<size_t>(pWidth) * 4;
    std::vector<float> ring(rowFloats * ringSize);
    // Holds the source row now in each slot; -1 matches no row, so every slot starts out as a
    // miss.
    std::vector<int> ringRow(ringSize, -1);
    // Selects the highest of the four lanes, which is alpha for pixels loaded in r, g, b, a order.
    const __m128 alphaLane = _mm_castsi128_ps(_mm_set_epi32(-1, 0, 0, 0));
    const __m128 one = _mm_set1_ps(1.0f);
    auto resampledRow = [&](int pSourceY) -> const float* {
        const int slot = pSourceY % ringSize;
        float* out = ring.data() + rowFloats * slot;
        if (ringRow[slot] == pSourceY) {
            return out;
        }
        ringRow[slot] = pSourceY;
        const uint8_t* row = pSource.Row(pSourceY);
        for (int x = 0; x < pWidth; ++x) {
            __m128 sum = _mm_setzero_ps();
            const float* weights = across.weights.data() + across.offset[x];
            const uint8_t* p = row + across.first[x] * 4;
            for (int t = 0; t < across.count[x]; ++t, p += 4) {
                int packed;
                std::memcpy(&packed, p, 4);
                const __m128i zero = _mm_setzero_si128();
                const __m128 pixel =
                    _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(packed), zero), zero));
                // (r, g, b, 1) times weight * alpha: premultiplied colour and the alpha weight.
                const __m128 colourAndOne = _mm_or_ps(_mm_and_ps(alphaLane, one), _mm_andnot_ps(alphaLane, pixel));
                // The weight includes the pixel's alpha, so a clear pixel adds nothing to any
                // lane. An opaque red pixel averaged equally with a clear one comes out as full
                // red at alpha 128, not as a darker red.
                const __m128 weight = _mm_mul_ps(_mm_set1_ps(weights[t]), _mm_shuffle_ps(pixel, pixel, _MM_SHUFFLE(3, 3, 3, 3)));
                sum = _mm_add_ps(sum, _mm_mul_ps(colourAndOne, weight));
            }
            _mm_storeu_ps(out + x * 4, sum);
        }
        return out;
    };

    Texture result(pWidth, pHeight);
    std::vector<float> sums(rowFloats);
    for (int y = 0; y < pHeight; ++y) {
        const float* weights = down.weights.data() + down.offset[y];
        for (int t = 0; t < down.count[y]; ++t) {
            const float* in = resampledRow(down.first[y] + t);
            const __m128 w = _mm_set1_ps(weights[t]);
            // The first tap overwrites the sums left by the previous output row, so they need no
            // clearing.
            if (t == 0) {
                for (size_t i = 0; i < rowFloats; i += 4) {
                    _mm_storeu_ps(sums.data() + i, _mm_mul_ps(_mm_loadu_ps(in + i), w));
                }
            } else {
                for (size_t i = 0; i < rowFloats; i += 4) {
                    _mm_storeu_ps(sums.data() + i, _mm_add_ps(_mm_loadu_ps(sums.data() + i), _mm_mul_ps(_mm_loadu_ps(in + i), w)));
                }
            }
        }
        uint8_t* out = result.Row(y);
        for (int x = 0; x < pWidth; ++x) {
            const __m128 sum = _mm_loadu_ps(sums.data() + x * 4);
            const float alpha = _mm_cvtss_f32(_mm_shuffle_ps(sum, sum, _MM_SHUFFLE(3, 3, 3, 3)));
            // Such an alpha would round to 0 anyway, and leaving here also keeps the division
            // below away from zero.
            if (alpha < 0.5f) {
                std::memset(out + x * 4, 0, 4);
                continue;
            }
            // Colour back to straight; the alpha lane keeps the summed alpha.
            const __m128 straight = _mm_mul_ps(sum, _mm_set1_ps(1.0f / alpha));
            // Float error can push a lane slightly above 255, so it is capped before the
            // conversion, which rounds to the nearest integer.
            const __m128 pixel = _mm_min_ps(_mm_or_ps(_mm_and_ps(alphaLane, sum), _mm_andnot_ps(alphaLane, straight)),
                                            _mm_set1_ps(255.0f));
            const __m128i integers = _mm_cvtps_epi32(pixel);
            const __m128i words = _mm_packs_epi32(integers, integers);
            const int packed = _mm_cvtsi128_si32(_mm_packus_epi16(words, words));
            std::memcpy(out + x * 4, &packed, 4);
        }
    }
    return result;
}

}  // namespace engine
