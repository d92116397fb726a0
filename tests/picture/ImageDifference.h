#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/render/Texture.h"

namespace figurio::testing {

// How far two pictures of one size are apart, pixel by pixel: the largest channel difference
// and the mean of each pixel's largest one. Colours are compared times their alpha: at an
// alpha of 2 a change of one level in a picture's premultiplied bytes moves the straight
// colour by 100.
struct ImageDifference {
    int worst = 0;
    double mean = 0;

    static ImageDifference Of(const engine::Texture& pA, const engine::Texture& pB) {
        const auto premultiplied = [](int pChannel, int pAlpha) { return (pChannel * pAlpha + 127) / 255; };
        ImageDifference difference;
        int64_t total = 0;
        for (int y = 0; y < pA.Height(); ++y) {
            for (int x = 0; x < pA.Width(); ++x) {
                const engine::Color32 a = pA.GetPixel(x, y);
                const engine::Color32 b = pB.GetPixel(x, y);
                const int pixel = std::max({std::abs(premultiplied(a.r, a.a) - premultiplied(b.r, b.a)),
                                            std::abs(premultiplied(a.g, a.a) - premultiplied(b.g, b.a)),
                                            std::abs(premultiplied(a.b, a.a) - premultiplied(b.b, b.a)),
                                            std::abs(a.a - b.a)});
                difference.worst = std::max(difference.worst, pixel);
                total += pixel;
            }
        }
        difference.mean = double(total) / (double(pA.Width()) * pA.Height());
        return difference;
    }
};

}  // namespace figurio::testing
