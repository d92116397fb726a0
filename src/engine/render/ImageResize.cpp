#include "engine/render/ImageResize.h"

#include <algorithm>
#include <cassert>
#include <cmath>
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

    // Horizontal pass into premultiplied floats, one row per source row.
    std::vector<float> narrow(static_cast<size_t>(pWidth) * sourceHeight * 4);
    for (int y = 0; y < sourceHeight; ++y) {
        const uint8_t* row = pSource.Row(y);
        float* out = narrow.data() + static_cast<size_t>(y) * pWidth * 4;
        for (int x = 0; x < pWidth; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            const float* weights = across.weights.data() + across.offset[x];
            const uint8_t* p = row + across.first[x] * 4;
            for (int t = 0; t < across.count[x]; ++t, p += 4) {
                const float wa = weights[t] * p[3];
                r += p[0] * wa;
                g += p[1] * wa;
                b += p[2] * wa;
                a += wa;
            }
            out[x * 4] = r;
            out[x * 4 + 1] = g;
            out[x * 4 + 2] = b;
            out[x * 4 + 3] = a;
        }
    }

    Texture result(pWidth, pHeight);
    std::vector<float> sums(static_cast<size_t>(pWidth) * 4);
    for (int y = 0; y < pHeight; ++y) {
        std::fill(sums.begin(), sums.end(), 0.0f);
        const float* weights = down.weights.data() + down.offset[y];
        for (int t = 0; t < down.count[y]; ++t) {
            const float w = weights[t];
            const float* in = narrow.data() + static_cast<size_t>(down.first[y] + t) * pWidth * 4;
            for (size_t i = 0; i < sums.size(); ++i) {
                sums[i] += in[i] * w;
            }
        }
        uint8_t* out = result.Row(y);
        for (int x = 0; x < pWidth; ++x) {
            const float a = sums[x * 4 + 3];
            if (a <= 0.0f) {
                out[x * 4] = out[x * 4 + 1] = out[x * 4 + 2] = out[x * 4 + 3] = 0;
                continue;
            }
            const float inverse = 1.0f / a;
            for (int c = 0; c < 3; ++c) {
                out[x * 4 + c] = static_cast<uint8_t>(std::min(255.0f, sums[x * 4 + c] * inverse + 0.5f));
            }
            out[x * 4 + 3] = static_cast<uint8_t>(std::min(255.0f, a + 0.5f));
        }
    }
    return result;
}

}  // namespace engine
